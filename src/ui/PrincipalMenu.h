#pragma once
// The main menu (play, shop, leaderboard, the maker's page) and the mode menu (the level map, the current
// level at once, or the endless level).

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SocialScirpt;
class UIManager;
namespace gs {
class GameObject;
class Text;
}  // namespace gs

class PrincipalMenu : public gs::Component {
    GS_COMPONENT(PrincipalMenu, gs::Component)
  public:
    gs::Ref<::UIManager> UIManager;
    gs::Ref<SocialScirpt> Social;
    // Where the maker's page is: the social app's link first, the web address when the app did not open.
    std::string appLink = "gridstorm-social://maker";
    std::string webAddress = "https://example.com/gridstorm";
    // A line under the buttons telling what the last press could not do on this build.
    gs::Ref<gs::Text> notice;

    void OnStart();
    void OnStore();
    void OnScore();
    void OnFacebook();

  protected:
    void start() override;

  private:
    gs::Sequence leaveFor(int where);
    void say(const std::string& text);
    gs::Sequence hideNotice();
    gs::SequenceHandle noticeTimer_;
};

class GameModeMenu : public gs::Component {
    GS_COMPONENT(GameModeMenu, gs::Component)
  public:
    gs::Ref<::UIManager> UIManager;
    std::array<gs::Ref<gs::GameObject>, 3> ButtonsImage1, ButtonsImage2, ButtonsText;

    void OnGameMode(int i);

  protected:
    void start() override;

  private:
    gs::Sequence leaveFor(int mode);
};
