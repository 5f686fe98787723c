// The language texts: the two resources the game ships, how a resource is read into lines, and lookups
// that stay inside what was read.

#include <gtest/gtest.h>

#include <fstream>

#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/storage/TextResources.h"
#include "services/LenguajeController.h"
#include "support/GameSceneFixture.h"
#include "support/TempDir.h"

namespace gs::test {
namespace {

std::vector<std::string> shipped(const char* name) {
    auto lines = loadTextResource(name);
    return lines.value_or(std::vector<std::string>{});
}

TEST(LanguageTexts, BothLanguagesHaveTheSameLinesEveryUsedOneWrittenInFontCharacters) {
    const auto es = shipped("Spanish"), en = shipped("English");
    ASSERT_EQ(es.size(), en.size());
    // Banners 37 to 42, the mission lines 46 to 77 and mission 20's line after them.
    ASSERT_GT(es.size(), static_cast<size_t>(textline::Mission20));
    for (size_t i = 0; i < es.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(es[i].empty(), en[i].empty());
        // The label line ids, the banners and the missions all say something.
        EXPECT_FALSE(es[i].empty());
        for (const std::string* line : {&es[i], &en[i]}) {
            size_t at = 0;
            while (at < line->size()) {
                const uint32_t cp = nextCodepoint(*line, at);
                EXPECT_NE(cp, 0xFFFDu) << *line;  // well-formed UTF-8
                EXPECT_TRUE(Font::standard().hasGlyph(cp) || cp == ' ') << *line << " U+" << std::hex << cp;
            }
        }
    }
    // The Spanish texts keep their accents and Ñ-words as letters, not escapes.
    EXPECT_EQ(es[textline::FollowUs], "SÍGUENOS");
    EXPECT_EQ(en[textline::FollowUs], "FOLLOW US");
}

class OwnLines : public ::testing::Test {
  protected:
    void SetUp() override { setTextResourceRoot(dir.path); }
    void TearDown() override {
        setTextResourceRoot({});
        LenguajeController::ReadFile(1);
    }
    void write(const char* name, const std::string& bytes) {
        std::ofstream(dir.path / (std::string(name) + ".txt"), std::ios::binary) << bytes;
    }
    TempDir dir;
};

TEST_F(OwnLines, LanguageOneReadsSpanishAndEveryOtherValueEnglish) {
    write("Spanish", "hola\n");
    write("English", "hello\n");
    for (const auto& [language, first] : {std::pair{1, "hola"}, {0, "hello"}, {2, "hello"}, {-1, "hello"}}) {
        LenguajeController::ReadFile(language);
        EXPECT_EQ(LenguajeController::getStringSpecific(0), first) << language;
    }
}

TEST_F(OwnLines, LinesEndAtAnyBreakAndBlankLinesKeepTheNumbering) {
    write("English", "one\r\n\rthree\nfour,,five\n");
    LenguajeController::ReadFile(0);
    EXPECT_EQ(LenguajeController::lines(), (std::vector<std::string>{"one", "", "three", "four,,five"}));
    EXPECT_EQ(LenguajeController::getStringSpecific(1), "");
    EXPECT_EQ(LenguajeController::getStringSpecific(3), "four,,five");
    // Each comma is a line break, an empty piece included.
    EXPECT_EQ(LenguajeController::MissionString(3), "four\n\nfive");
    EXPECT_EQ(LenguajeController::MissionString(2), "three");
    write("English", "a,\n,b\n,");
    LenguajeController::ReadFile(0);
    EXPECT_EQ(LenguajeController::MissionString(0), "a\n");
    EXPECT_EQ(LenguajeController::MissionString(1), "\nb");
    EXPECT_EQ(LenguajeController::MissionString(2), "\n");
}

TEST_F(OwnLines, ALineTheTextsLackIsEmptyWithOneLogLine) {
    LogCapture missing;  // only English is written: a Spanish reader says so
    write("English", "only\n");
    LenguajeController::ReadFile(0);
    for (int index : {1, 78, -1}) {
        LogCapture log;
        EXPECT_EQ(LenguajeController::getStringSpecific(index), "") << index;
        EXPECT_EQ(LenguajeController::MissionString(index), "") << index;
        const std::string said = cat("no language line ", index, " (the texts have 1)");
        EXPECT_EQ(log.count(said), 2) << index;  // one per look-up
        EXPECT_EQ(log.lines().size(), 2u);
    }
    // A language whose resource is missing leaves no texts, rather than the last language's.
    LenguajeController::ReadFile(1);
    EXPECT_TRUE(LenguajeController::lines().empty());
    EXPECT_EQ(LenguajeController::getStringSpecific(0), "");
}

class LanguageInScene : public GameSceneTest {};

TEST_F(LanguageInScene, TheGameLoadsSpeakingSpanishAndARunCanChooseEnglishWithoutSavingIt) {
    Globals::Idioma = 0;
    loadGame();
    EXPECT_EQ(Globals::Idioma, 1);
    EXPECT_EQ(LenguajeController::getStringSpecific(textline::Play), "JUGAR");

    world = std::make_unique<World>();
    LenguajeController::languageForRun = 0;
    loadGame();
    EXPECT_EQ(Globals::Idioma, 0);
    EXPECT_EQ(LenguajeController::getStringSpecific(textline::Play), "PLAY");
    Globals::guardar();
    EXPECT_FALSE(store.hasKey("Idioma"));
}

}  // namespace
}  // namespace gs::test
