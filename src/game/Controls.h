#pragma once
// The level-kind controllers: each watches its level and ends it won or lost through the game controller.

#include <utility>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

class GameController;
class JuegoMenu;

// Base of the level-kind controllers; a plain object the game controller owns for one level.
class Controls {
  public:
    Controls(gs::GameObject* g, bool agujero, bool bombas, float speedFactor, int Tlento, int TRapido);
    virtual ~Controls() = default;

    int puntosNecesarios = 0;
    gs::Ref<GameController> controller;
    bool x2Disponible = false;

    virtual void win();
    virtual void lose();
    virtual void play() {}
    // The level is over (won or lost): nothing the controller listens to may end a later level.
    virtual void levelEnded() {}
};

// Normal levels: one life of their own; the first death ends them.
class ControlNormal : public Controls {
  public:
    ControlNormal(gs::GameObject* g, bool agujero, bool bombas, float FACTOR, int tlento, int tRapido,
                  int ptsNecesaries);
    int puntosNecesarios = 0;  // its own, beside the base's
    gs::Sequence jugar();
    // Stops watching the level: it then ends only by a win or a loss from elsewhere.
    void Salir();
};

// Timed levels: enough points when the countdown ends.
class TimeMode : public Controls {
  public:
    TimeMode(gs::GameObject* g, bool agujero, bool bombas, float FACTOR, int tlento, int tRapido,
             int ptsNecesaries);
    int uiTiempo = 0;
    gs::Ref<JuegoMenu> menuJuego;  // the in-play display, when one is open
    gs::Sequence jugar(int segundos);
    int RestTime() const { return uiTiempo; }
};

// The infinite mode: one life of its own, like a normal level, and a new level of its ships every 90 seconds,
// drawn from the unlocked levels, further up the longer it lasts. It is never won.
class ControlInfinite : public Controls {
  public:
    ControlInfinite(gs::GameObject* g, bool agujero, bool bombas, float speedFactor, int Tlento, int TRapido);
    int puntos = 0;
    float tiempo2 = 0;  // when it began
    float time = 0;     // seconds since, by its polls
    static constexpr float kPoll = 0.5f;
    static constexpr int kPollsPerLevel = 180;  // 90 seconds

    gs::Sequence playInf();
    void changeLevel();
    void levelEnded() override;
    // The highest level unlocked: the last batch's that is not 0, or 1.
    static int highestUnlocked();
    // The share of the highest unlocked level that the levels drawn after `seconds` span, lowest and
    // highest.
    static std::pair<float, float> levelShare(float seconds);
    // Keeps a drawn level among those that exist and are unlocked.
    static int playable(int level);

  private:
    // The mode is over: the next start of its level, from the lost screen, plays it again from the top.
    void finish();
};

// Boss levels: won when the boss dies.
class BossMode : public Controls {
  public:
    BossMode(gs::GameObject* g, bool agujero, bool bombas, float factor, gs::GameObject* boss);
    gs::Ref<gs::GameObject> boss;
    gs::Sequence jugar();
    // Bosses that end in pieces post "MuerteBoss" when they die.
    void MuerteBoss();
    void lose() override;
    void levelEnded() override { bossDeath_.reset(); }

  private:
    gs::Subscription bossDeath_;
};
