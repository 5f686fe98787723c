#pragma once
// Opening an address (an app link or a web page) outside the game, and the stand-in that only logs it.

#include <string>

namespace gs {

// Opens an address outside the game.
class WebPages {
  public:
    virtual ~WebPages() = default;
    virtual void open(const std::string& address) = 0;
};

// Writes the address to the log; whoever asked shows it to the player.
class OfflineWebPages : public WebPages {
  public:
    void open(const std::string& address) override;
};

}  // namespace gs
