#pragma once
// Templates: functions that build an object tree, instantiated as copies named "<name>(Clone)".

#include <functional>
#include <memory>
#include <string>

namespace gs {

class GameObject;

// Builds the tree under a root object that already carries the template's name. The root is inactive
// while the builder runs, so no component wakes until the whole tree exists.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    bool active = true;  // whether the root of a copy starts active
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(std::string name, std::function<void(GameObject&)> build,
                                bool active = true) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build), active});
}

}  // namespace gs
