// Scenes opened by name: the player's --scene and tests.
#include "engine/director/SceneRegistry.h"

#include "support/Harness.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// Registers factories under names and checks that create runs the one stored under the name it is
// given, returning null when there is none. The registry is reached through static calls and
// shared by the tests, so those that compare the list of names clear it first. Names come back
// sorted, whatever order they were added in, and each create calls the factory again.
TEST(SceneRegistry, MakesANewSceneForEachKnownName) {
    support::Harness harness;
    engine::SceneRegistry::clear();  // without the scenes the library registers itself
    int made = 0;
    ASSERT_TRUE(engine::SceneRegistry::add("Zebra", [&made] {
        ++made;
        return engine::Scene::create();
    }));
    ASSERT_TRUE(engine::SceneRegistry::add("Apple", [] { return engine::Scene::create(); }));

    engine::Scene* first = engine::SceneRegistry::create("Zebra");
    engine::Scene* second = engine::SceneRegistry::create("Zebra");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(engine::SceneRegistry::names(), (std::vector<std::string>{"Apple", "Zebra"}));
    EXPECT_TRUE(engine::SceneRegistry::has("Apple"));
}

TEST(SceneRegistry, RefusesWhatCannotMakeAScene) {
    support::Harness harness;
    struct Case {
        const char* what;
        std::string name;
        engine::SceneRegistry::Factory factory;
        // What add should return. It refuses an empty name or a null factory, but accepts one that
        // yields null: that shows only when create calls it.
        bool added;
    } cases[] = {
        {"an empty name", "", [] { return engine::Scene::create(); }, false},
        {"no factory", "Empty", nullptr, false},
        {"a factory that makes nothing", "Broken", [] { return static_cast<engine::Scene*>(nullptr); }, true},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::SceneRegistry::add(c.name, c.factory), c.added) << c.what;
    EXPECT_FALSE(engine::SceneRegistry::has(""));
    EXPECT_FALSE(engine::SceneRegistry::has("Empty"));
    EXPECT_EQ(engine::SceneRegistry::create("Broken"), nullptr);
    EXPECT_EQ(engine::SceneRegistry::create("Unknown"), nullptr);
}

TEST(SceneRegistry, ALaterEntryOfTheSameNameReplacesTheFirst) {
    support::Harness harness;
    engine::SceneRegistry::clear();
    engine::Scene* kept = engine::Scene::create();
    // Retained so that the pointer stays valid for the lambda and the comparison; the release at
    // the end balances it.
    kept->retain();
    engine::SceneRegistry::add("Page", [] { return engine::Scene::create(); });
    // Hands back one known scene, so comparing pointers proves that this factory ran and not the
    // first.
    engine::SceneRegistry::add("Page", [kept] { return kept; });
    EXPECT_EQ(engine::SceneRegistry::create("Page"), kept);
    EXPECT_EQ(engine::SceneRegistry::names().size(), 1u);
    kept->release();
}
