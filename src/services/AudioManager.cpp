/*
 * Plays the background track and the effects through seven sources and steers the mixer between
 * its snapshots. Each effect call records the request and hands a table and an id to once(), which
 * drops missing clips, repeats within a frame and anything after quitting. A change of track runs
 * as the sequence CMF, kept in change_ so that a newer request can stop it, and PlayMusicFondo
 * then starts the track IDMusicFondo names at that moment. update() watches Globals::Pause and
 * calls hold() when it differs from held_. SoundsOnEnable reaches the same effect calls from
 * objects as they are enabled.
 */
#include "services/AudioManager.h"

#include <algorithm>

#include "game/Globals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

GS_METHODS(AudioManager, GS_METHOD(PlayExplosionNaveOnShoot), GS_METHOD(PlayDiamanteOnShoot),
           GS_METHOD(PlayExplosion), GS_METHOD(PlayEfectosSonido), GS_METHOD(PlayEfectosItems),
           GS_METHOD(PlayBalaOnShoot), GS_METHOD(PlayBalaOnShootComandante), GS_METHOD(PlaySEOnMusic),
           GS_METHOD(WichWeaponAudio), GS_METHOD(PlayVortex), GS_METHOD(StopVortex), GS_METHOD(PruebaAudio))
GS_METHODS(SoundsOnEnable)

const gs::ClipRef& LazyClip::get() {
    // The maker runs only while there is no clip, so one that returned null is asked again next
    // time. With neither clip nor maker the result is a null clip.
    if (!clip_ && make_) clip_ = make_();
    return clip_;
}

namespace {

// In the order of the enum Table, whose value clipAt uses as the index.
const char* const kTableNames[] = {"Balas", "Explosiones", "EfectosDiamantes", "SonidosEspeciales",
                                   "EfectosItems"};

}  // namespace

void AudioManager::record(std::string what) {
    // Trims in blocks: at 10000 entries the oldest 5000 go, and the new one makes 5001. The costly
    // move to the front thus happens once in thousands of requests.
    if (played.size() >= 2 * kPlayedKept) played.erase(played.begin(), played.begin() + kPlayedKept);
    played.push_back(std::move(what));
}

// ---- the background track

void AudioManager::ChangeMusicaFondo(int id, bool importancia) {
    record("ChangeMusicaFondo " + std::to_string(id) + (importancia ? " important" : ""));
    if (id < 0 || size_t(id) >= MusicaFondo.size()) {
        // No such track: what plays goes on rather than giving way to silence.
        if (warned_.insert({-1, id}).second)
            gs::logWarning(gs::cat("AudioManager: no background track ", id));
        return;
    }
    // IDMusicFondo already holds the new id while a change waits, so asking for the same track
    // twice does not restart the wait.
    if (id == IDMusicFondo) {
        // The track asked for is already the one: it goes on, unless nothing is sounding it any more
        // and no change is on its way to start it.
        if (!change_.running() && Music && !Music->isPlaying()) PlayMusicFondo();
        return;
    }
    if (Music) Music->setLoop(false);  // the old track finishes the pass it is in
    // Set before the sequence starts: CMF picks its wait by this id and PlayMusicFondo its track.
    IDMusicFondo = id;
    if (change_.running()) {
        // Left running, the older change would start the track a second time when its own wait
        // ended.
        stopSequence(change_);
        // A muted track whose change gave way is heard again until the new change takes over.
        if (muted_ && Music) Music->setVolume(1);
        muted_ = false;
    }
    // Without an active object to run a sequence on, the track changes at once, with no sting and
    // no wait.
    if (!gameObject() || !isActiveAndEnabled()) {
        PlayMusicFondo();
        return;
    }
    change_ = startSequence(CMF(importancia));
}

gs::Sequence AudioManager::CMF(bool importancia) {
    if (importancia) {
        if (Music) {
            // Muted rather than stopped, so that ChangeMusicaFondo can make the track audible
            // again if this change is replaced.
            Music->setVolume(0);
            Music->setLoop(false);
            muted_ = true;
        }
        once(Music2, Table::SonidosEspeciales, kChangeSting);
        // Real time: a change asked for while the game stands still still arrives.
        co_await gs::waitRealtime(IDMusicFondo == kBossTrack ? kBossTrackWait : kImportantWait);
    } else {
        // This loop ends only because ChangeMusicaFondo has already turned looping off on the old
        // track.
        once(Music1, Table::SonidosEspeciales, kChangeSting);
        while (Music && Music->isPlaying()) co_await gs::waitRealtime(kEndPoll);
    }
    PlayMusicFondo();
}

void AudioManager::PlayMusicFondo() {
    muted_ = false;
    if (!Music || quit_ || IDMusicFondo < 0 || size_t(IDMusicFondo) >= MusicaFondo.size()) return;
    // The track's clip may be made here, at its first use.
    Music->setClip(MusicaFondo[size_t(IDMusicFondo)].get());
    Music->setLoop(true);
    // Undoes the mute of an important change.
    Music->setVolume(1);
    Music->play();
}

// ---- the mixer

void AudioManager::ChangeMusicSnapshot(int id, float time) {
    // to_string writes six decimals, so a test reads "ChangeMusicSnapshot 1 1.000000".
    record("ChangeMusicSnapshot " + std::to_string(id) + " " + std::to_string(time));
    if (id < 0 || size_t(id) >= AMS.size()) {
        // The -2 marks snapshots in warned_, as -1 marks background tracks; clip tables use 0 to
        // 4, so the same id is warned about once for each kind.
        if (warned_.insert({-2, id}).second) gs::logWarning(gs::cat("AudioManager: no mixer snapshot ", id));
        return;
    }
    snapshot_ = id;
    // The transition below still happens during a pause; the flag tells hold() to leave that mix
    // alone when the pause ends.
    if (held_) snapshotAskedWhileHeld_ = true;
    gs::World* w = world();
    if (w && !AMS[size_t(id)].empty())
        w->system<gs::AudioSystem>().mixer().transitionTo(AMS[size_t(id)], time);
}

void AudioManager::update() {
    // Whatever pauses the game (its pause button, the back key, the window losing focus) says so here.
    if (Globals::Pause != held_) hold(Globals::Pause);
}

void AudioManager::hold(bool paused) {
    // Set before the world is looked up, so update() calls this once per change of the pause, even
    // without a world.
    held_ = paused;
    gs::World* w = world();
    if (!w) return;
    gs::AudioMixer& mixer = w->system<gs::AudioSystem>().mixer();
    mixer.holdGroup("Effects", paused);
    // The music goes on under the pause at the menus' level, and back to the game's after it, unless
    // a screen asked for its own mix meanwhile.
    constexpr float kPauseFade = 0.3f;
    if (paused) {
        // Cleared at the start of each pause, so a request from an earlier one doesn't count.
        snapshotAskedWhileHeld_ = false;
        if (!AMS[0].empty()) mixer.transitionTo(AMS[0], kPauseFade);
    } else if (!snapshotAskedWhileHeld_ && snapshot_ >= 0 && !AMS[size_t(snapshot_)].empty()) {
        // With snapshot 1 in play, a pause fades to AMS[0] and its end fades back to AMS[1]; had a
        // screen asked for snapshot 0 meanwhile, nothing would move. The index was range-checked
        // before it was stored.
        mixer.transitionTo(AMS[size_t(snapshot_)], kPauseFade);
    }
}

void AudioManager::onApplicationQuit() {
    // The window is closing: no change still waiting may start a track after it.
    quit_ = true;
    // Ends a waiting CMF before it reaches PlayMusicFondo; quit_, set first, also turns away later
    // calls to once() and PlayVortex.
    stopAllSequences();
    for (const auto* s : {&Music, &Audio1_Balas, &Audio2, &Audio3, &Music1, &Music2, &Music3})
        if (*s) (*s)->stop();
}

// ---- effects

const gs::ClipRef* AudioManager::clipAt(Table table, int id) {
    // Every value of Table has its case below, so this is not null once the switch is done.
    const std::vector<gs::ClipRef>* t = nullptr;
    switch (table) {
        case Table::Balas:
            t = &Balas;
            break;
        case Table::Explosiones:
            t = &Explosiones;
            break;
        case Table::EfectosDiamantes:
            t = &EfectosDiamantes;
            break;
        case Table::SonidosEspeciales:
            t = &SonidosEspeciales;
            break;
        case Table::EfectosItems:
            t = &EfectosItems;
            break;
    }
    // The pointer leads into the table's vector and holds only until that vector changes; once()
    // uses it straight away.
    if (id >= 0 && size_t(id) < t->size()) return &(*t)[size_t(id)];
    if (warned_.insert({int(table), id}).second)
        gs::logWarning(gs::cat("AudioManager: ", kTableNames[int(table)], " has no clip ", id));
    return nullptr;
}

void AudioManager::once(const gs::Ref<gs::AudioSource>& source, Table table, int id) {
    const gs::ClipRef* clip = clipAt(table, id);
    // A null pointer is an id the table lacks, already warned about; a null clip is an empty slot,
    // which stays silent without a warning.
    if (!clip || !*clip || !source || quit_) return;
    // The first start in a new frame empties the list, so the limit counts within one frame only.
    if (const int64_t frame = gs::Time::frameCount(); frame != startFrame_) {
        startFrame_ = frame;
        startedThisFrame_.clear();
    }
    // Counted by clip and not by source: three ships blowing up in one frame ask three times for
    // explosion 0 and give one blast, even if another source were to ask for it.
    if (std::count(startedThisFrame_.begin(), startedThisFrame_.end(), clip->get()) >= kSameClipPerFrame)
        return;
    startedThisFrame_.push_back(clip->get());
    source->playOneShot(*clip, 1);
}

void AudioManager::WichWeaponAudio(int id) {
    record("WichWeaponAudio " + std::to_string(id));
    // Not checked here: an id without a clip draws its warning at the next PlayBalaOnShoot.
    TipoBala = id;
}

void AudioManager::PlayBalaOnShoot() {
    record("PlayBalaOnShoot");
    once(Audio1_Balas, Table::Balas, TipoBala);
}

void AudioManager::PlayBalaOnShootComandante(int id) {
    record("PlayBalaOnShootComandante " + std::to_string(id));
    // Takes its clip from the same table as the player's shots, but by its own id, so TipoBala
    // stays the player's.
    once(Music1, Table::Balas, id);
}

void AudioManager::PlayExplosionNaveOnShoot() {
    record("PlayExplosionNaveOnShoot");
    once(Audio2, Table::Explosiones, 0);
}

void AudioManager::PlayDiamanteOnShoot() {
    record("PlayDiamanteOnShoot");
    once(Audio3, Table::EfectosDiamantes, TipoDiamante);
}

void AudioManager::PlayExplosion(int id) {
    record("PlayExplosion " + std::to_string(id));
    once(id == 7 || id == 8 ? Audio2 : Music1, Table::Explosiones, id);
}

void AudioManager::PlayEfectosSonido(int id) {
    record("PlayEfectosSonido " + std::to_string(id));
    once(Music1, Table::SonidosEspeciales, id);
}

void AudioManager::PlayEfectosItems(int id) {
    record("PlayEfectosItems " + std::to_string(id));
    once(Music1, Table::EfectosItems, id);
}

void AudioManager::PlaySEOnMusic(int id) {
    record("PlaySEOnMusic " + std::to_string(id));
    once(Music, Table::SonidosEspeciales, id);
}

void AudioManager::PlayOnClick(bool Error) {
    record(Error ? "PlayOnClick refused" : "PlayOnClick");
    // Clip 4 answers a refused press and clip 3 an accepted one.
    once(Music1, Table::SonidosEspeciales, Error ? 4 : 3);
}

void AudioManager::PlayVortex() {
    record("PlayVortex");
    gs::log("PlayVortex");
    if (gameObject() && isActiveAndEnabled()) startSequence(VortexVolume(0));
    // The request is recorded and logged even when there is nothing to play the loop with.
    if (!Music3 || !Vortex || quit_) return;
    Music3->setClip(Vortex);
    Music3->setLoop(true);
    Music3->play();
}

void AudioManager::StopVortex() {
    record("StopVortex");
    if (gameObject() && isActiveAndEnabled()) startSequence(VortexVolume(1));
    gs::log("StopVortex");
    if (!Music3) return;
    Music3->stop();
    Music3->setLoop(false);
}

gs::Sequence AudioManager::VortexVolume(int id) {
    gs::log(gs::cat("VortexVolume: ", Music3 ? Music3->volume() : 0.0f, ":id: ", id));
    if (id == 0) gs::log("Entro aqui+");
    co_return;
}

// ---- test benches

void AudioManager::PruebaAudio() {
    ChangeMusicSnapshot(1, 1);
}

// Plays first and waits afterwards, so the first sound comes at once. It has no end of its own and
// has to be stopped from outside.
gs::Sequence AudioManager::repeat(void (AudioManager::*play)(), float period) {
    for (;;) {
        (this->*play)();
        co_await gs::waitSeconds(period);
    }
}

gs::Sequence AudioManager::Prueba() {
    return repeat(&AudioManager::PlayBalaOnShoot, 0.2f);
}

gs::Sequence AudioManager::Prueba1() {
    return repeat(&AudioManager::PlayExplosionNaveOnShoot, 0.4f);
}

gs::Sequence AudioManager::Prueba2() {
    return repeat(&AudioManager::playChosenExplosion, 0.5f);
}

gs::Sequence AudioManager::Prueba3() {
    return repeat(&AudioManager::PlayDiamanteOnShoot, 0.75f);
}

// Gives repeat() the method without arguments it needs. TipoExplosion is read on each round, so it
// can be changed while the bench runs.
void AudioManager::playChosenExplosion() {
    PlayExplosion(TipoExplosion);
}

// ---- SoundsOnEnable

void SoundsOnEnable::findManager() {
    if (gs::GameObject* o = gs::find("AudioManager")) manager = o->getComponent<AudioManager>();
}

void SoundsOnEnable::start() {
    findManager();
    if (manager) gs::log(manager->gameObject()->name());
}

void SoundsOnEnable::onEnable() {
    // Looked up here as well, so the effect doesn't depend on start() having run; once found, the
    // manager is kept.
    if (!manager) findManager();
    if (!manager) return;  // a scene without the audio object stays silent
    // A tipo outside 1 to 3, the default 0 included, plays nothing.
    switch (tipo) {
        case 1:
            manager->PlayExplosion(codigo);
            break;
        case 2:
            manager->PlayEfectosSonido(codigo);
            break;
        case 3:
            manager->PlayEfectosItems(codigo);
            break;
        default:
            break;
    }
}
