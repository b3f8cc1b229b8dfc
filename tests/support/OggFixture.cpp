#include "support/OggFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <vorbis/vorbisenc.h>

namespace support {

namespace {
bool writePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, std::size_t(page.header_len), out) == std::size_t(page.header_len) &&
           std::fwrite(page.body, 1, std::size_t(page.body_len), out) == std::size_t(page.body_len);
}
}  // namespace

bool writeSilentOgg(const std::string& path, double seconds, long sampleRate) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    bool ok = true;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ok && ogg_stream_flush(&stream, &page)) ok = writePage(out, page);

    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page)) ok = writePage(out, page);
            }
        }
    };

    long total = std::lround(std::max(seconds, 0.0) * double(sampleRate));
    for (long done = 0; done < total && ok;) {
        long count = std::min(total - done, 1024L);
        float** buffer = vorbis_analysis_buffer(&dsp, int(count));
        std::fill(buffer[0], buffer[0] + count, 0.0f);
        vorbis_analysis_wrote(&dsp, int(count));
        drain();
        done += count;
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ok && ogg_stream_flush(&stream, &page)) ok = writePage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return (std::fclose(out) == 0) && ok;
}

}  // namespace support
