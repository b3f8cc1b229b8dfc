// The narration of the last three pages: each line begins with its given words and is as long as
// its voice was recorded for, counted in characters.
#include "story/PageChecks.h"
#include "support/StoryStage.h"

#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"

#include "engine/scene/LabelTTF.h"

#include <gtest/gtest.h>

TEST(NarrationLines, PagesSevenToNineBeginWithTheirWordsAtTheirLengths) {
    struct Line {
        const char* begins;
        std::size_t characters;
    };
    struct Page {
        engine::Scene* (*scene)();
        Line lines[4];
    } pages[] = {
        {SceneRead07::scene,
         {{"Musadda melepaskan anak", 68}, {"Setelah unta itu", 56}, {"Kabar kematian unta", 80},
          {"Dengan begini, tak", 80}}},
        // Lines 3 and 4 are one sentence; the fourth goes on in lower case.
        {SceneRead08::scene,
         {{"Kaum Tsamud dipimpin", 62}, {"Mereka menagih datangnya", 69}, {"Karena hukuman itu", 66},
          {"dan menghina Rore", 91}}},
        {SceneRead09::scene,
         {{"Kesombongan kaum Tsamud", 73}, {"Beliau lantas berdoa", 88}, {"Setelah itu, langit", 78},
          {"Dalam sekejap, kaum", 77}}},
    };
    for (const Page& page : pages) {
        support::StoryStage stage;
        stage.open(page.scene());
        const std::vector<engine::LabelTTF*> labels = stage.lines();
        ASSERT_EQ(labels.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string& text = labels[i]->getString();
            EXPECT_EQ(text.rfind(page.lines[i].begins, 0), 0u) << text;
            EXPECT_EQ(pagecheck::characters(text), page.lines[i].characters) << text;
        }
    }
}
