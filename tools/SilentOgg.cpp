/*
 * Feeds zero samples through the Vorbis encoder and writes the resulting packets as Ogg pages.
 * Data goes from the analysis buffer to blocks, from blocks to packets and from packets to pages,
 * with the three header packets ahead of the audio. A failed write clears ok, which stops further
 * writing while the cleanup still runs.
 */
#include "SilentOgg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
bool writePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, std::size_t(page.header_len), out) == std::size_t(page.header_len) &&
           std::fwrite(page.body, 1, std::size_t(page.body_len), out) == std::size_t(page.body_len);
}
}  // namespace

bool writeSilentOggFile(const std::string& path, double seconds, std::string& error, long sampleRate) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = "cannot be written";
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(out);
        error = "the Vorbis encoder could not start";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "demo_asset_generator");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    bool ok = true;
    ogg_page page;
    ogg_packet identification, comments, codebooks;
    // A decoder needs these three packets first and in this order. The flush after them closes the
    // page even if it is not full, so audio starts on a fresh one.
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    while (ok && ogg_stream_flush(&stream, &page)) ok = writePage(out, page);

    // Must run after each vorbis_analysis_wrote: it takes out the blocks that are ready and writes
    // the pages that have filled up. A partly filled page waits for more packets or for the last
    // flush.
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
    long total = std::lround(seconds * double(sampleRate));
    for (long done = 0; ok && done < total;) {
        // 1.5 seconds at 22050 Hz are 33075 samples: eight rounds of 4096 and a last one of 307.
        long count = std::min(total - done, 4096L);
        float** buffer = vorbis_analysis_buffer(&dsp, int(count));
        std::fill(buffer[0], buffer[0] + count, 0.0f);
        vorbis_analysis_wrote(&dsp, int(count));
        drain();
        done += count;
    }
    // Zero samples mark the end of the stream. The encoder then releases what it held back and
    // sets the end position to the exact length.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ok && ogg_stream_flush(&stream, &page)) ok = writePage(out, page);

    // Cleared in reverse order of setup, as the block refers to dsp and dsp to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (std::fclose(out) != 0) ok = false;
    if (!ok) error = "writing failed";
    return ok;
}
