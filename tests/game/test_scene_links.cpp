// The look-ups of the scene's well-known objects through a tiny world: each finds its object by the one kind
// of look-up it uses, and none sees an object that is switched off.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "ui/UIManager.h"

namespace gs::test {
namespace {

struct Link {
    const char* what;
    std::string name;
    const char* tag;  // none: left untagged
    // Puts on the object what the look-up returns and gives it back (none: the look-up must not see it).
    std::function<const void*(GameObject&)> build;
    std::function<const void*()> find;
    // A look-up of the other kind, or of the component the object lacks, that must not see it, if any.
    std::function<const void*()> miss;
};

const void* itself(GameObject& o) {
    return &o;
}
const void* nothing(GameObject&) {
    return nullptr;
}
template <typename T>
const void* with(GameObject& o) {
    return o.addComponent<T>();
}

TEST(SceneLinks, EachLookUpSeesItsObjectOnlyByItsOwnKindAndOnlyWhileActive) {
    const Link cases[] = {
        {"game controller by tag", "Controller", links::kGameControllerTag, with<GameController>,
         [] { return links::gameController(); }, [] { return links::gameControllerByName(); }},
        {"game controller by name", links::kGameControllerName, nullptr, with<GameController>,
         [] { return links::gameControllerByName(); }, [] { return links::gameController(); }},
        {"screen manager", links::kScreenManagerName, nullptr, with<UIManager>,
         [] { return links::screenManager(); }, nullptr},
        {"screen manager's bare object", links::kScreenManagerName, nullptr, itself,
         [] { return links::screenManagerObject(); }, [] { return links::screenManager(); }},
        {"camera rig", links::kCameraName, nullptr, with<CameraMovement>, [] { return links::cameraRig(); },
         nullptr},
        {"camera's bare object", links::kCameraName, nullptr, itself, [] { return links::cameraObject(); },
         [] { return links::cameraRig(); }},
        {"player ship by tag", "Ship", links::kPlayerTag, itself, [] { return links::playerShip(); },
         nullptr},
        {"player ship named but untagged", links::kPlayerName, nullptr, nothing,
         [] { return links::playerShip(); }, nullptr},
    };
    for (const Link& l : cases) {
        SCOPED_TRACE(l.what);
        World world;
        EXPECT_EQ(l.find(), nullptr) << "an empty scene";

        GameObject* o = world.createObject(l.name);
        if (l.tag) o->setTag(l.tag);
        const void* wanted = l.build(*o);
        EXPECT_EQ(l.find(), wanted);
        if (l.miss) {
            EXPECT_EQ(l.miss(), nullptr);
        }

        o->setActive(false);
        EXPECT_EQ(l.find(), nullptr) << "switched off";
        o->setActive(true);
        EXPECT_EQ(l.find(), wanted) << "switched on again";
    }
}

}  // namespace
}  // namespace gs::test
