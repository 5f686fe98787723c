/*
 * Builds the level map's object tree once and wires it to the components that run it. The overview
 * with its tabs, the batch page and the pop-up are separate branches under the root, so each can
 * be shown or hidden whole. Buttons call methods by name on the root, the page or the pop-up. The
 * order of children matters: the map's code finds buttons, numbers, locks and stars by index, so a
 * part added before them shifts what it finds. The batch, star and lock pictures are computed from
 * distance formulas.
 */
#include "ui/MenuNivelesTemplate.h"

#include <algorithm>
#include <cmath>

#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/MenuNiveles.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/RankBadges.h"
#include "ui/UIManager.h"

namespace ui {

namespace {

using gs::kPi;
const gs::Color kGold{1, 0.8f, 0.3f, 1};
const gs::Color kBatchColours[5] = {
    neon::kCyan, {0.4f, 1, 0.5f, 1}, kGold, neon::kMagenta, {1, 0.35f, 0.3f, 1}};

// Turns a distance from a shape's edge, negative inside, into opacity: 0.5 on the edge, full from
// -0.0125 inwards and none from 0.0125 outwards, which gives a soft rim.
float coverage(float d) {
    return std::clamp(0.5f - d * 40, 0.0f, 1.0f);
}

const gs::Sprite& starPicture() {
    // Painted once and then shared by all sixty stars of the page.
    static const gs::Sprite s = paintSprite(64, [](glm::vec2 p) {
        // With x first, the angle is measured from the vertical, so one of the five points stands
        // upright.
        const float a = std::atan2(p.x, p.y);
        const float spike = std::pow(0.5f + 0.5f * std::cos(5 * a), 2.0f);
        // The outline's radius swings between 0.38 in the notches and 0.93 at the points.
        return glm::vec4(1, 1, 1, coverage(glm::length(p) - (0.38f + 0.55f * spike)));
    });
    return s;
}

const gs::Sprite& lockPicture() {
    static const gs::Sprite s = paintSprite(64, [](glm::vec2 p) {
        const glm::vec2 q = p - glm::vec2(0, -0.3f);
        const float body = std::max(std::abs(q.x) - 0.55f, std::abs(q.y) - 0.38f);
        // A ring cut off below y = -0.05. The body's top edge is at 0.08, so the two overlap and
        // leave no gap.
        const float shackle =
            std::max(std::abs(glm::length(p - glm::vec2(0, 0.15f)) - 0.33f) - 0.1f, -p.y - 0.05f);
        const float hole = glm::length(q) - 0.1f;
        // The smaller distance joins body and shackle; taking the larger with the negated hole
        // then cuts the keyhole out.
        return glm::vec4(1, 1, 1, coverage(std::max(std::min(body, shackle), -hole)));
    });
    return s;
}

// Batch b's picture: a ringed world with b + 1 moons.
gs::Sprite sectorPicture(int b) {
    return paintSprite(96, [b](glm::vec2 p) {
        float d = glm::length(p) - 0.38f;
        // Stretching y by 3.2 before measuring flattens the circle into an ellipse, 0.78 wide and
        // about 0.24 high from the centre.
        d = std::min(d, std::abs(glm::length(glm::vec2(p.x, p.y * 3.2f)) - 0.78f) - 0.07f);
        for (int k = 0; k <= b; ++k) {
            // Spreads the moons evenly from a starting angle of 0.6: batch 1 has two of them half
            // a turn apart, batch 4 has five at steps of a fifth.
            const float a = 0.6f + k * 2 * kPi / (b + 1);
            d = std::min(d, glm::length(p - 0.72f * glm::vec2(std::cos(a), std::sin(a))) - 0.08f);
        }
        return glm::vec4(1, 1, 1, coverage(d));
    });
}

// The lock opens: it swells and is gone.
std::shared_ptr<const gs::AnimatorController> lockLook() {
    static const auto c = [] {
        auto rest = std::make_shared<gs::AnimationClip>("Cerrado");
        rest->localScale({{0, glm::vec3(1)}});
        auto open = std::make_shared<gs::AnimationClip>("Abre");
        // Ends at scale 0, so the lock vanishes from view while its object stays active.
        open->localScale({{0, glm::vec3(1)}, {0.35f, glm::vec3(1.6f)}, {0.8f, glm::vec3(0)}});
        return gs::AnimatorController::whileFlag("T", rest, open);
    }();
    return c;
}

// A chosen level swells; a level just opened pulses until it is chosen.
std::shared_ptr<const gs::AnimatorController> levelButtonLook() {
    static const auto c = [] {
        auto rest = std::make_shared<gs::AnimationClip>("Reposo");
        rest->localScale({{0, glm::vec3(1)}});
        auto chosen = std::make_shared<gs::AnimationClip>("Elegido");
        chosen->localScale({{0, glm::vec3(1)}, {0.25f, glm::vec3(1.08f)}});
        // Made to loop, with equal first and last scales so that it repeats without a jump.
        auto fresh = std::make_shared<gs::AnimationClip>("Nuevo", true);
        fresh->localScale({{0, glm::vec3(1)}, {0.4f, glm::vec3(1.06f)}, {0.8f, glm::vec3(1)}});
        auto controller = std::make_shared<gs::AnimatorController>();
        controller->addState("Reposo", rest);
        controller->addState("Elegido", chosen);
        controller->addState("Nuevo", fresh);
        controller->addBool("OnLevel");
        controller->addBool("NewLevel");
        controller->addTransition("Reposo", "Nuevo").whenBool("NewLevel", true);
        controller->addTransition("Reposo", "Elegido").whenBool("OnLevel", true);
        // A fresh level can be chosen straight from its pulse. Nothing leads out of the chosen
        // state, because choosing a level ends with the map destroyed.
        controller->addTransition("Nuevo", "Elegido").whenBool("OnLevel", true);
        return controller;
    }();
    return c;
}

gs::GameObject* make(gs::GameObject& parent, const std::string& name) {
    return parent.world().createObject(name, &parent);
}

gs::Image* picture(gs::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                   const gs::Color& color = neon::kWhite, const gs::Sprite& sprite = {}) {
    auto* image = make(parent, name)->addComponent<gs::Image>();
    image->anchoredPosition = pos;
    image->sizeDelta = size;
    image->color = color;
    image->sprite = sprite;
    // These pictures often lie on a button and must not take the press meant for it.
    image->raycastTarget = false;
    return image;
}

void buildTab(gs::GameObject& tabs, gs::GameObject& map, MenuNiveles& menu, int b) {
    const gs::Color edge = kBatchColours[b];
    // The tabs stand at -488, -244, 0, 244 and 488; at 226 wide they leave 18 between neighbours.
    gs::Button* button = neon::button(tabs, gs::cat("Pestana", b), "", {-488.0f + 244.0f * b, -5}, {226, 390},
                                      &map, "CreateSelectorNiveles", edge);
    button->bind(&map, "CreateSelectorNiveles", b);
    gs::GameObject& tab = *button->gameObject();
    auto* pestana = tab.addComponent<Pestana_MenuNiveles>();
    // Batch 4 names item 8 twice, so the tab's test for either item works without a special case.
    pestana->ItemsParaDesbloquear = b == 4 ? std::array<int, 2>{8, 8} : std::array<int, 2>{2 * b, 2 * b + 1};
    gs::Image* outline = tab.getComponent<gs::Image>();
    gs::Image* top = picture(tab, "Top", {0, 185}, {220, 6}, edge);
    gs::Image* world = picture(tab, "Picture", {0, 118}, {104, 104}, edge, menu.spritesNiveles[b]);
    gs::Text* title = neon::lineLabel(tab, "Title", textline::Sector, {0, 48}, {210, 34}, 26, neon::kDim);
    gs::Text* number = neon::label(tab, "Number", std::to_string(b + 1), {0, 2}, {210, 60}, 56, edge);
    // A temporary page component is made just to read its default words, so tab and page show the
    // same difficulty name.
    gs::Text* word =
        neon::label(tab, "Word", MenuSelectorNiveles().textIcono[b], {0, -42}, {210, 30}, 24, neon::kWhite);
    gs::Text* progress = neon::label(tab, "Progress", "00/20", {0, -82}, {210, 40}, 36, neon::kWhite);
    // The two item pictures become entries 4 and 5 of the tab's list, where its start looks for
    // them. Batch 4 has its one item centred.
    gs::Image* item1 = picture(tab, "Item1", b == 4 ? glm::vec2(0, -126) : glm::vec2(-40, -126), {54, 54});
    gs::Image* item2 = picture(tab, "Item2", {40, -126}, {54, 54});
    fitItemIcon(*item1, {54, 54});
    fitItemIcon(*item2, {54, 54});
    // The second picture is hidden rather than left out, so the list keeps its length and order.
    if (b == 4) item2->gameObject()->setActive(false);
    gs::Text* unlock1 =
        neon::label(tab, "Unlock1", LenguajeController::getStringSpecific(textline::OpensWith), {0, -162},
                    {220, 20}, 16, neon::kDim);
    gs::Text* unlock2 =
        neon::label(tab, "Unlock2", LenguajeController::getStringSpecific(textline::OneOfItsItems), {0, -179},
                    {220, 20}, 14, neon::kDim);
    // The dark face keeps its tone: dimmed, it would let the bright outline show through.
    pestana->imagenes = {outline, top, world, nullptr, item1, item2};
    pestana->texto = {title, number, word, progress, unlock1, unlock2};
    // Kept by the map so that fillOverview can write the real progress and unlock texts on every
    // opening.
    menu.TextoCantidadMissiones[b] = progress;
    menu.TextoUnlock1[b] = unlock1;
    menu.TextoUnlock2[b] = unlock2;
}

gs::GameObject* buildColumn(gs::GameObject& content, gs::GameObject& page, const std::string& name, float x,
                            int first, const gs::Color& starOff) {
    gs::GameObject* column = make(content, name);
    neon::area(*column, {x, 0});
    // The item picture has to be child 0, where changeItemsImages looks, and the line child 1,
    // since levelButton counts the buttons from child 2.
    fitItemIcon(*picture(*column, "Item", {-150, 246}, {58, 58}), {58, 58});
    picture(*column, "Edge", {30, 246}, {300, 3}, neon::kDim);
    for (int i = 0; i < 10; ++i) {
        const int id = first + i;
        gs::GameObject* o = make(*column, gs::cat("Nivel", id));
        auto* face = o->addComponent<gs::Image>();
        face->raycastTarget = false;  // the button takes the press
        // Rows go down from 192 to -240 in steps of 48; at 42 high they leave 6 between them.
        face->anchoredPosition = {0, 192.0f - 48.0f * i};
        face->sizeDelta = {380, 42};
        auto* button = o->addComponent<gs::Button>();
        button->anchoredPosition = face->anchoredPosition;
        button->sizeDelta = face->sizeDelta;
        button->bind(&page, "onClickNivel", id);
        button->normalColor = {0.05f, 0.25f, 0.34f, 0.95f};
        button->pressedColor = {0.2f, 0.7f, 0.85f, 1};
        button->refusedColor = {0.12f, 0.12f, 0.18f, 0.9f};
        auto* anim = o->addComponent<gs::Animator>();
        anim->setController(levelButtonLook());
        // Number, lock and stars must be created in this order, as children 0, 1 and 2. The number
        // stays empty until a batch is chosen.
        neon::label(*o, "Number", "", {-140, 0}, {80, 40}, 30, neon::kWhite);
        gs::Image* lock = picture(*o, "Lock", {150, 0}, {30, 30}, neon::kDim, lockPicture());
        lock->gameObject()->addComponent<gs::Animator>()->setController(lockLook());
        gs::GameObject* stars = make(*o, "Stars");
        neon::area(*stars);
        // The stars stand at 40, 78 and 116 and start in the unearned colour; showLevel recolours
        // them when the level is won.
        for (int k = 0; k < 3; ++k)
            picture(*stars, gs::cat("Star", k), {40.0f + 38.0f * k, 0}, {30, 30}, starOff, starPicture());
    }
    return column;
}

}  // namespace

gs::TemplateRef menuNivelesTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("MenuNiveles", [](gs::GameObject& root) {
        neon::area(root);
        auto* menu = root.addComponent<MenuNiveles>();
        // Painted before the tabs are built, because buildTab reads each batch's picture from the
        // menu.
        for (int b = 0; b < 5; ++b) menu->spritesNiveles[b] = sectorPicture(b);

        neon::backdrop(root);

        // The overview.
        gs::GameObject* niveles = make(root, "Niveles");
        neon::area(*niveles);
        menu->Niveles = niveles;
        neon::lineLabel(*niveles, "Title", textline::ChooseSector, {0, 300}, {900, 64}, 50, neon::kCyan);
        neon::lineLabel(*niveles, "PilotWord", textline::Pilot, {-420, 240}, {140, 36}, 24, neon::kDim);
        menu->tipoDePiloto = neon::label(*niveles, "Piloto", "", {-180, 240}, {380, 36}, 28, neon::kWhite);
        neon::lineLabel(*niveles, "RankWord", textline::Rank, {330, 240}, {140, 36}, 24, neon::kDim);
        menu->RangoTexto = neon::label(*niveles, "Rango", "", {430, 240}, {90, 36}, 30, kGold);
        gs::GameObject* tabs = make(*niveles, "Pestanas");
        neon::area(*tabs);
        menu->Pestañas = tabs;
        for (int b = 0; b < 5; ++b) buildTab(*tabs, root, *menu, b);
        menu->backButton = neon::backButton(*niveles, root, {-150, -300}, false)->gameObject();
        neon::lineButton(*niveles, "Items", textline::Items, {150, -300}, {200, 60}, &root, "GoToItems",
                         neon::kMagenta);
        // Without a shop the Items button is marked as refused from the start, matching the test
        // GoToItems makes on a press.
        if (UIManager* ui = links::screenManager(); ui && !ui->Store)
            niveles->transform().find("Items")->gameObject().getComponent<gs::Button>()->refused = true;

        // The batch page: its first child holds everything shown, so choosing a level can clear the screen
        // for the whirl.
        gs::GameObject* pageObject = make(root, "SelectorNiveles");
        neon::area(*pageObject);
        auto* page = pageObject->addComponent<MenuSelectorNiveles>();
        // The page keeps the map's root to mark it as leaving and to destroy it once a level has
        // been chosen.
        page->parent = &root;
        menu->SelectorNiveles = pageObject;
        gs::GameObject* content = make(*pageObject, "Content");
        neon::area(*content);
        page->icono = picture(*content, "Icono", {-110, 305}, {64, 64}, neon::kCyan);
        page->textoIcono = neon::label(*content, "Dificultad", "", {40, 305}, {240, 50}, 40, neon::kWhite);
        page->Lote1 = buildColumn(*content, *pageObject, "Lote1", -250, 0, page->EstrellasAzul);
        // The second column's ids start at 10, so the page's buttons run from 0 to 19 and the page
        // adds the batch's offset.
        page->Lote2 = buildColumn(*content, *pageObject, "Lote2", 250, 10, page->EstrellasAzul);
        neon::lineButton(*content, "Back", textline::Back, {0, -305}, {200, 56}, &root,
                         "DestroySelectorNiveles", neon::kDim);

        // The locked-batch pop-up, over everything; its shade takes the presses meant for what lies below.
        gs::GameObject* popupObject = make(root, "VentanaEmergente");
        neon::area(*popupObject);
        popupObject->addComponent<VentanaEmergenteMenuNiveles>();
        auto* popup = popupObject->addComponent<VentanaEmergente_MenuNiveles>();
        menu->VentanaEmergente = popupObject;
        auto* block = make(*popupObject, "Shade")->addComponent<gs::Image>();
        // Anchors from corner to corner with no extra size stretch the shade over its whole
        // parent.
        block->anchorMin = {0, 0};
        block->anchorMax = {1, 1};
        block->sizeDelta = {0, 0};
        block->color = {0, 0, 0, 0.6f};
        block->raycastTarget = true;
        neon::panel(*popupObject, "Panel", {0, 0}, {660, 380}, neon::kMagenta);
        neon::lineLabel(*popupObject, "Title", textline::SectorLocked, {0, 135}, {600, 56}, 42,
                        neon::kMagenta);
        neon::lineLabel(*popupObject, "Help", textline::SectorLockedHelp, {0, 80}, {620, 36}, 20,
                        neon::kWhite);
        // The first icon is centred for a lone item; the other two stand 80 to each side for a
        // pair. Their order has to match the slots that GetSpritesID fills.
        const std::pair<const char*, glm::vec2> icons[3] = {
            {"Icon", {0, -15}}, {"IconA", {-80, -15}}, {"IconB", {80, -15}}};
        for (int k = 0; k < 3; ++k) {
            gs::Image* icon = picture(*popupObject, icons[k].first, icons[k].second, {110, 110});
            fitItemIcon(*icon, {110, 110});
            popup->Imagenes[size_t(k)] = icon->gameObject();
        }
        // Bound to the pop-up's own object, because CloseVentana belongs to its component and not
        // to the map's.
        neon::lineButton(*popupObject, "Close", textline::Close, {0, -130}, {220, 56}, popupObject,
                         "CloseVentana", neon::kMagenta);
    });
    return t;
}

}  // namespace ui
