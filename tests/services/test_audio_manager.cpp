// The audio object as the scene builds it: how the background track changes, the effect tables at their
// ends, the pause's hold on the effects and the end of sound at quit. Time is the runner's headless
// clock, 50 frames a second.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/Globals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "scene/Sounds.h"
#include "services/AudioManager.h"
#include "support/MixRecorder.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

class AudioManagerTest : public WorldTest {
  protected:
    AudioManagerTest() {
        world->loadScene([this](World& w) { audio = scene::buildAudio(w); });
        frames(1);
    }
    ~AudioManagerTest() override { world.reset(); }
    AudioMixer& mixer() { return world->system<AudioSystem>().mixer(); }
    // The track the music source is sounding, or "" when it is silent (stopped or at volume 0).
    std::string heard() const {
        AudioSource* m = audio->Music.get();
        if (!m->isPlaying() || m->volume() == 0) return "";
        return m->clip()->name();
    }
    // Frames until the music source sounds `track`, at most `limit` seconds; the seconds it took.
    float secondsUntil(const std::string& track, float limit) {
        for (int k = 1; k <= int(limit * 50); ++k) {
            frames(1);
            if (heard() == track) return k / 50.0f;
        }
        return -1;
    }
    static std::string track(int id) { return scene::musicTrack(id)->name(); }

    StaticStateGuard guard;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, TheMainMenuTrackPlaysFromTheLoadAndAskingForTheCurrentTrackChangesNothing) {
    EXPECT_EQ(heard(), track(0));
    EXPECT_EQ(audio->IDMusicFondo, 0);
    for (const bool important : {true, false}) {
        audio->ChangeMusicaFondo(0, important);
        EXPECT_FALSE(audio->changing());
        EXPECT_EQ(heard(), track(0));
        EXPECT_TRUE(audio->Music->loop());
    }
    // A track the table does not have changes nothing either.
    {
        LogCapture log;
        audio->ChangeMusicaFondo(scene::kMusicTracks, true);
        audio->ChangeMusicaFondo(-1, false);
        EXPECT_EQ(audio->IDMusicFondo, 0);
        EXPECT_EQ(heard(), track(0));
        EXPECT_TRUE(log.contains("AudioManager: no background track 6"));
    }
    // Stopped while current, the track is asked for again and plays from its start.
    audio->Music->stop();
    audio->ChangeMusicaFondo(0, false);
    EXPECT_EQ(heard(), track(0));
}

TEST_F(AudioManagerTest, AnImportantChangeWaitsHalfASecondAndTheBossTrackASecondAndAHalf) {
    struct Case {
        int id;
        float wait;
    };
    for (const Case c : {Case{2, 0.5f}, Case{3, 1.5f}, Case{4, 0.5f}, Case{5, 0.5f}, Case{1, 0.5f}}) {
        SCOPED_TRACE(c.id);
        const int voices = mixer().activeVoices();
        audio->ChangeMusicaFondo(c.id, true);
        EXPECT_EQ(mixer().activeVoices(), voices + 1) << "the change's sting sounds over the hush";
        EXPECT_EQ(audio->IDMusicFondo, c.id);
        EXPECT_EQ(heard(), "") << "the old track is silenced at once";
        EXPECT_NEAR(secondsUntil(track(c.id), 3), c.wait, 0.021f);
        EXPECT_TRUE(audio->Music->loop());
        EXPECT_EQ(audio->Music->volume(), 1);
    }
}

TEST_F(AudioManagerTest, AChangeThatIsNotImportantWaitsForThePassToEndAndLooksOnceASecond) {
    const float length = scene::musicTrack(0)->length();
    frames(100);  // two seconds into the main menu's track
    audio->ChangeMusicaFondo(1, false);
    EXPECT_EQ(audio->IDMusicFondo, 1);
    EXPECT_FALSE(audio->Music->loop());
    EXPECT_EQ(heard(), track(0)) << "the old track plays on to its end";
    // The pass ends length - 2 s from now; the next look after that, on a whole second, starts track 1.
    const float took = secondsUntil(track(1), length);
    const float ends = length - 2.0f;
    EXPECT_GE(took, ends);
    EXPECT_LE(took, ends + 1.0f);
    EXPECT_NEAR(took, std::ceil(ends - 0.02f), 0.041f);
}

TEST_F(AudioManagerTest, ANewChangeReplacesOneStillWaitingAndARepealedMuteIsLifted) {
    // Important then important: only the second track ever starts.
    audio->ChangeMusicaFondo(3, true);
    frames(25);
    audio->ChangeMusicaFondo(2, true);
    EXPECT_NEAR(secondsUntil(track(2), 3), 0.5f, 0.021f);
    frames(100);
    EXPECT_EQ(heard(), track(2));

    // Important, then a quiet change before it lands: the muted track is heard again to the end of its
    // pass, and the quiet change's track follows it; the important one's never plays.
    audio->ChangeMusicaFondo(4, true);
    EXPECT_EQ(heard(), "");
    frames(10);
    audio->ChangeMusicaFondo(5, false);
    EXPECT_EQ(heard(), track(2));
    EXPECT_EQ(audio->Music->volume(), 1);
    for (int k = 0; k < 50 * 20 && heard() != track(5); ++k) {
        frames(1);
        ASSERT_NE(heard(), track(4));
    }
    EXPECT_EQ(heard(), track(5));
}

TEST_F(AudioManagerTest, EveryTablePlaysItsEndsAndIgnoresPastThemWithOneLine) {
    AudioManager* a = audio;
    struct Case {
        std::function<void(int)> play;
        size_t size;
        const char* table;
        bool firstOfTable = true;  // a table warns once for each id, whoever asks
    };
    const Case cases[] = {
        {[a](int id) { a->PlayExplosion(id); }, a->Explosiones.size(), "Explosiones"},
        {[a](int id) { a->PlayEfectosSonido(id); }, a->SonidosEspeciales.size(), "SonidosEspeciales"},
        {[a](int id) { a->PlayEfectosItems(id); }, a->EfectosItems.size(), "EfectosItems"},
        {[a](int id) { a->PlaySEOnMusic(id); }, a->SonidosEspeciales.size(), "SonidosEspeciales", false},
        {[a](int id) { a->PlayBalaOnShootComandante(id); }, a->Balas.size(), "Balas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        frames(1);  // two cases reach the same table, and a clip starts once a frame
        ASSERT_GT(c.size, 1u);
        for (const int id : {0, int(c.size) - 1}) {
            const int before = mixer().activeVoices();
            c.play(id);
            EXPECT_EQ(mixer().activeVoices(), before + 1) << id;
        }
        LogCapture log;
        const int before = mixer().activeVoices();
        for (const int id : {-1, int(c.size), -1, int(c.size)}) c.play(id);
        EXPECT_EQ(mixer().activeVoices(), before);
        EXPECT_EQ(log.count(cat("AudioManager: ", c.table, " has no clip -1")), c.firstOfTable ? 1 : 0);
        EXPECT_EQ(log.count(cat("AudioManager: ", c.table, " has no clip ", c.size)), c.firstOfTable ? 1 : 0);
    }
    // A formation downed in one frame: one blast is heard, not a wall of the same one.
    frames(1);
    const int before = mixer().activeVoices();
    for (int k = 0; k < 6; ++k) audio->PlayExplosionNaveOnShoot();
    EXPECT_EQ(mixer().activeVoices(), before + AudioManager::kSameClipPerFrame);
    frames(1);
    audio->PlayExplosionNaveOnShoot();
    EXPECT_EQ(mixer().activeVoices(), before + AudioManager::kSameClipPerFrame + 1);
    // The shot follows the weapon set at the level's start, up to the last weapon's.
    frames(1);
    for (const int weapon : {0, 6}) {
        audio->WichWeaponAudio(weapon);
        const int before = mixer().activeVoices();
        audio->PlayBalaOnShoot();
        EXPECT_EQ(mixer().activeVoices(), before + 1);
    }
}

TEST_F(AudioManagerTest, ShotsStayUnderAKillAndEveryClipIsShortAndInRange) {
    const float kill = audio->Explosiones[0]->peak();
    for (int weapon = 0; weapon < 7; ++weapon) {
        EXPECT_LT(audio->Balas[size_t(weapon)]->peak(), kill / 2) << weapon;
        EXPECT_LT(audio->Balas[size_t(weapon)]->length(), 0.15f) << weapon;  // shots come every 0.1 s
    }
    for (const auto* table : {&audio->Balas, &audio->Explosiones, &audio->EfectosDiamantes,
                              &audio->SonidosEspeciales, &audio->EfectosItems})
        for (const ClipRef& clip : *table) {
            ASSERT_TRUE(clip);
            EXPECT_LE(clip->peak(), 1.0f) << clip->name();
            EXPECT_LT(clip->length(), 2.0f) << clip->name();
        }
    // A kill's first tenth of a second is heard over the level's track at the play mix's volume.
    auto rms = [](const AudioClip& c, int64_t from, int64_t frames) {
        double sum = 0;
        for (int64_t i = from; i < from + frames; ++i)
            for (int ch = 0; ch < 2; ++ch) sum += double(c.sample(i, ch)) * c.sample(i, ch);
        return std::sqrt(sum / double(2 * frames));
    };
    const AudioClip& level = *scene::musicTrack(2);
    const double music = 0.75 * rms(level, 0, level.frames());
    const double blast = rms(*audio->Explosiones[0], 0, kAudioSampleRate / 10);
    EXPECT_GT(blast, music) << "kill " << blast << ", level music " << music;
    // Each track loops where it ends.
    for (int id = 0; id < scene::kMusicTracks; ++id) {
        const ClipRef t = scene::musicTrack(id);
        EXPECT_GT(t->length(), 3.0f) << t->name();
    }
}

// Without a sound device nothing is synthesised: the music moves on and changes by the tracks' lengths
// alone. Each sound's length is known before it is made and is the length it has once made.
TEST_F(AudioManagerTest, AHeadlessRunMakesNoSoundAndEveryLengthIsKnownBeforeTheSoundIsMade) {
    const scene::EffectTables& fx = scene::effectTables();
    std::vector<ClipRef> all{fx.vortex};
    for (const auto* table : {&fx.shots, &fx.explosions, &fx.gems, &fx.specials, &fx.items})
        all.insert(all.end(), table->begin(), table->end());
    for (int id = 0; id < scene::kMusicTracks; ++id) all.push_back(scene::musicTrack(id));
    // Tests sharing the process may have sounded some already.
    std::vector<bool> madeBefore;
    for (const ClipRef& clip : all) madeBefore.push_back(clip->made());
    audio->ChangeMusicaFondo(2, true);
    for (int k = 0; k < 6; ++k) audio->PlayExplosion(k);
    audio->PlayBalaOnShoot();
    frames(200);
    ASSERT_EQ(heard(), track(2));
    for (size_t i = 0; i < all.size(); ++i) {
        const ClipRef& clip = all[i];
        SCOPED_TRACE(clip->name());
        EXPECT_EQ(clip->made(), madeBefore[i]);
        const int64_t promised = clip->frames();
        EXPECT_GT(promised, 0);
        const size_t samples = clip->samples().size();
        EXPECT_EQ(samples, size_t(promised * clip->channels()));
        EXPECT_EQ(clip->frames(), promised);
    }
}

// The loudest moment of play: the player, shooting, rams a ship of a formation that an arena bomb takes
// in the same frame, and gems are picked up, over the level's track at the play mix. Piled again and again
// along a pass of the track, so one lands on its loudest beats, the sum keeps clear of full scale.
TEST_F(AudioManagerTest, ThePileOfEverythingPlayCanSoundAtOnceStaysUnderMinusOneDecibel) {
    auto recorder = std::make_unique<MixRecorder>();
    MixRecorder& recorded = *recorder;
    world->system<AudioSystem>().useBackend(std::move(recorder));
    audio->ChangeMusicSnapshot(1, 0);
    audio->ChangeMusicaFondo(2, true);
    frames(30);
    ASSERT_EQ(heard(), track(2));
    recorded.restart();
    const float pass = scene::musicTrack(2)->length();
    for (float t = 0; t < pass; t += 1.5f) {
        audio->PlayBalaOnShoot();
        for (int k = 0; k < 6; ++k) audio->PlayExplosionNaveOnShoot();
        audio->PlayExplosion(6);  // the arena's bomb
        audio->PlayExplosion(5);  // the player's ship
        audio->PlayDiamanteOnShoot();
        audio->PlayDiamanteOnShoot();
        frames(75);
    }
    RecordProperty("peak_dbfs", std::to_string(recorded.figures.peakDb()));
    EXPECT_LT(recorded.figures.peakDb(), -1.0);
}

// The pause menu's quit asks for the menus' mix before it lets the pause go: that mix stays.
TEST_F(AudioManagerTest, AScreenAskingForItsMixDuringThePauseKeepsIt) {
    audio->ChangeMusicSnapshot(1, 0);
    Globals::Pause = true;
    frames(2);
    audio->ChangeMusicSnapshot(0, 0);  // the pause menu's quit opens the main menu
    Globals::Pause = false;
    frames(50);
    EXPECT_FLOAT_EQ(mixer().groupVolume("Music"), 0.5f);
}

TEST_F(AudioManagerTest, NothingSoundsOnceTheWindowCloses) {
    audio->ChangeMusicaFondo(3, true);  // a change on its way
    audio->PlayExplosion(5);
    world->applicationQuit();
    frames(100);
    EXPECT_EQ(mixer().activeVoices(), 0);
    audio->PlayExplosion(0);
    audio->ChangeMusicaFondo(1, true);
    frames(100);
    EXPECT_EQ(mixer().activeVoices(), 0);
}

// The hand-run benches: the play mix over a second, and each busy sound again and again at its own pace
// until stopped.
TEST_F(AudioManagerTest, TheBenchesMoveToThePlayMixAndRepeatEachSoundAtItsPace) {
    audio->PruebaAudio();
    frames(25);
    EXPECT_NEAR(mixer().groupVolume("Music"), 0.625f, 0.01f);
    frames(25);
    EXPECT_FLOAT_EQ(mixer().groupVolume("Music"), 0.75f);

    audio->TipoExplosion = 5;
    const struct {
        Sequence (*bench)(AudioManager&);
        const char* heard;
        int periodFrames;  // at 50 frames a second; 0.75 s is 37.5 frames, so ten periods are 375
    } cases[] = {
        {[](AudioManager& a) { return a.Prueba(); }, "PlayBalaOnShoot", 10},
        {[](AudioManager& a) { return a.Prueba1(); }, "PlayExplosionNaveOnShoot", 20},
        {[](AudioManager& a) { return a.Prueba2(); }, "PlayExplosion 5", 25},
        {[](AudioManager& a) { return a.Prueba3(); }, "PlayDiamanteOnShoot", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        audio->played.clear();
        SequenceHandle bench = audio->startSequence(c.bench(*audio));
        auto heard = [&] { return std::count(audio->played.begin(), audio->played.end(), c.heard); };
        EXPECT_EQ(heard(), 1) << "the first at once";
        const int tenPeriods = c.periodFrames ? 10 * c.periodFrames : 375;
        frames(tenPeriods - 1);
        EXPECT_EQ(heard(), 10);
        frames(1);
        EXPECT_EQ(heard(), 11);
        EXPECT_EQ(audio->played.size(), size_t(heard())) << "nothing else";
        audio->stopSequence(bench);
        frames(tenPeriods);
        EXPECT_EQ(heard(), 11);
    }
}

// The vortex loop: it sounds round and round from PlayVortex until StopVortex, and each end reports the
// loop's volume, which neither changes.
TEST_F(AudioManagerTest, TheVortexLoopsUntilStoppedAndEachEndReportsItsVolume) {
    AudioSource* vortex = audio->Music3.get();
    ASSERT_NE(audio->Vortex, nullptr);
    vortex->setVolume(0.8f);
    LogCapture log;
    audio->PlayVortex();
    auto texts = [&] {
        std::vector<std::string> t;
        for (const auto& line : log.lines()) t.push_back(line.text);
        return t;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"PlayVortex", "VortexVolume: 0.8:id: 0", "Entro aqui+"}));
    frames(int(audio->Vortex->length() * 50 * 2.5f));
    EXPECT_TRUE(vortex->isPlaying()) << "past two passes of the clip";
    EXPECT_EQ(vortex->clip(), audio->Vortex);
    EXPECT_TRUE(vortex->loop());
    EXPECT_FLOAT_EQ(vortex->volume(), 0.8f);

    log.clear();
    audio->StopVortex();
    EXPECT_EQ(texts(), (std::vector<std::string>{"VortexVolume: 0.8:id: 1", "StopVortex"}));
    frames(1);
    EXPECT_FALSE(vortex->isPlaying());
    EXPECT_FALSE(vortex->loop());
    EXPECT_FLOAT_EQ(vortex->volume(), 0.8f);
}

TEST(SoundsOnEnableTest, PlaysItsKindOfEffectAtEachEnablingAndNothingWithoutTheAudioObject) {
    StaticStateGuard guard;
    World world;
    AudioManager* audio = nullptr;
    world.loadScene([&](World& w) { audio = scene::buildAudio(w); });
    struct Case {
        int tipo;
        const char* heard;
    };
    for (const Case c : {Case{1, "PlayExplosion 1"}, Case{2, "PlayEfectosSonido 1"},
                         Case{3, "PlayEfectosItems 1"}, Case{4, nullptr}}) {
        SCOPED_TRACE(c.tipo);
        GameObject* o = world.createObject("blast");
        o->setActive(false);
        auto* s = o->addComponent<SoundsOnEnable>();
        s->tipo = c.tipo;
        s->codigo = 1;
        audio->played.clear();
        for (int k = 0; k < 2; ++k) {
            o->setActive(true);
            world.runFrame(20'000);
            o->setActive(false);
        }
        EXPECT_EQ(audio->played.size(), c.heard ? 2u : 0u);
        if (c.heard) {
            EXPECT_EQ(audio->played.back(), c.heard);
        }
        world.destroy(o);
    }
    // A scene without the audio object: enabling plays nothing and fails nothing.
    World bare;
    GameObject* o = bare.createObject("blast");
    o->addComponent<SoundsOnEnable>()->tipo = 1;
    o->setActive(false);
    o->setActive(true);
    bare.runFrame(20'000);
    EXPECT_EQ(o->getComponent<SoundsOnEnable>()->manager.get(), nullptr);
}

}  // namespace
}  // namespace gs::test
