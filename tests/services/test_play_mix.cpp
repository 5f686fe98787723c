// The sound of play as a player hears it: the real scene and its sounds, a level flown by the autopilot,
// and the mix made as the sound device would get it.

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "run/Autopilot.h"
#include "support/GameSceneFixture.h"
#include "support/MixRecorder.h"

namespace gs::test {
namespace {

class PlayMix : public GameSceneTest, public ::testing::WithParamInterface<int> {
  protected:
    ~PlayMix() override { Input::setSource(nullptr); }
};

// A busy level and a boss level: the pile of blasts at their loudest keeps clear of full scale, and the
// track is heard beside the effects rather than under them.
TEST_P(PlayMix, StaysUnderMinusOneDecibelWithTheMusicNearTheEffects) {
    const int level = GetParam();
    auto recorder = std::make_unique<MixRecorder>();
    MixRecorder& heard = *recorder;
    world->system<AudioSystem>().useBackend(std::move(recorder));
    store.setInt("Vidas", 6);
    loadGame();
    Autopilot pilot;
    Input::setSource(&pilot);
    startLevel(level);
    seconds(4);  // the level's track has come in and the play mix is reached
    heard.restart();
    const int killsBefore = Globals::EnemyDestroy;
    seconds(40);
    const MixFigures& f = heard.figures;
    RecordProperty("peak_dbfs", std::to_string(f.peakDb()));
    RecordProperty("music_rms_dbfs", std::to_string(f.musicRmsDb()));
    RecordProperty("effects_rms_dbfs", std::to_string(f.effectsRmsDb()));
    ASSERT_GT(Globals::EnemyDestroy - killsBefore, 10) << "a busy stretch of play";
    EXPECT_LT(f.peakDb(), -1.0) << "level " << level;
    EXPECT_NEAR(f.musicRmsDb(), f.effectsRmsDb(), 6.0) << "level " << level << ": music " << f.musicRmsDb()
                                                       << " dBFS, effects " << f.effectsRmsDb() << " dBFS";
}

INSTANTIATE_TEST_SUITE_P(BusyAndBossLevels, PlayMix, ::testing::Values(95, 10));

}  // namespace
}  // namespace gs::test
