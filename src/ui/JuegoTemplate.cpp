#include "ui/JuegoTemplate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/ModelKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/GemasCrystalesScript.h"
#include "ui/JuegoMenu.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/Panel.h"
#include "ui/PauseMenu.h"

namespace {

const gs::Color kPanel{0.02f, 0.04f, 0.1f, 0.62f};
const gs::Color kCyan{0.3f, 0.95f, 1, 1};
const gs::Color kCyanDim{0.3f, 0.95f, 1, 0.35f};
const gs::Color kWhite{1, 1, 1, 1};

uint8_t byte(float f) {
    return uint8_t(std::lround(std::clamp(f, 0.f, 1.f) * 255));
}

// A white picture on transparent where `inside` holds (coordinates from the centre, radius 1), smoothed by
// four samples a pixel.
gs::TextureRef shapeTexture(int size, const std::function<bool(glm::vec2)>& inside) {
    auto t = std::make_shared<gs::Texture>(size, size);
    auto& px = t->editPixels();
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f}) hits += inside(glm::vec2(x + sx - r, y + sy - r) / r);
            uint8_t* p = &px[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = byte(hits / 4.0f);
        }
    return t;
}

// A five-pointed star, point up.
gs::TextureRef starTexture(int size) {
    const std::vector<glm::vec2> corners = gs::Outline::star(5, 0.95f, 0.4f);
    return shapeTexture(size, [corners](glm::vec2 p) {
        bool in = false;  // even-odd crossings of a ray to the right
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const glm::vec2 a = corners[i], b = corners[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

// A gem: a diamond.
gs::TextureRef gemTexture(int size) {
    return shapeTexture(size, [](glm::vec2 p) { return std::abs(p.x) * 1.3f + std::abs(p.y) <= 0.95f; });
}

// A white disc whose edge fades over one pixel.
gs::TextureRef discTexture(int size) {
    const float r = size * 0.5f;
    return gs::TextureKit::radial(size, [r](float d) { return r * (1 - d); });
}

gs::Sprite sprite(const gs::TextureRef& t) {
    gs::Sprite s;
    s.texture = t;
    return s;
}

template <typename W>
W* place(gs::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    gs::GameObject* o = parent.world().createObject(name, &parent);
    auto* w = o->addComponent<W>();
    w->setAnchor(anchor);
    w->anchoredPosition = at;
    w->sizeDelta = size;
    return w;
}

// Stretches a widget over its parent.
void fill(gs::Widget& w) {
    w.anchorMin = {0, 0}, w.anchorMax = {1, 1};
    w.sizeDelta = {0, 0};
}

gs::Image* image(gs::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                 glm::vec2 size, gs::Color color, const gs::TextureRef& texture = nullptr) {
    auto* img = place<gs::Image>(parent, name, anchor, at, size);
    img->color = color;
    if (texture) img->sprite = sprite(texture);
    img->raycastTarget = false;  // pictures do not keep fingers from the panels below
    return img;
}

gs::Text* text(gs::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
               glm::vec2 size, float fontSize, std::string value, gs::Color color = kWhite) {
    auto* t = place<gs::Text>(parent, name, anchor, at, size);
    t->fontSize = fontSize;
    t->text = std::move(value);
    t->color = color;
    return t;
}

// A dark translucent panel with a bright outline.
gs::Image* neonPanel(gs::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                     glm::vec2 size, gs::Color outline = kCyan, float line = 2) {
    gs::Image* panel = image(parent, name, anchor, at, size, kPanel);
    gs::GameObject& p = *panel->gameObject();
    const glm::vec2 half = size * 0.5f;
    image(p, "Top", {0.5f, 0.5f}, {0, half.y - line * 0.5f}, {size.x, line}, outline);
    image(p, "Bottom", {0.5f, 0.5f}, {0, -half.y + line * 0.5f}, {size.x, line}, outline);
    image(p, "Left", {0.5f, 0.5f}, {-half.x + line * 0.5f, 0}, {line, size.y}, outline);
    image(p, "Right", {0.5f, 0.5f}, {half.x - line * 0.5f, 0}, {line, size.y}, outline);
    return panel;
}

// A button over the whole of its parent, on an object of its own so that it tints no picture.
gs::Button* touchArea(gs::GameObject& parent) {
    auto* b = parent.world().createObject("Boton", &parent)->addComponent<gs::Button>();
    fill(*b);
    return b;
}

// A touch half of the screen with its stick and the marker that trails it.
gs::GameObject* touchPanel(gs::GameObject& root, const std::string& name, bool right,
                           gs::VirtualStick which) {
    auto* panel = root.world().createObject(name, &root)->addComponent<Panel>();
    panel->anchorMin = {right ? 0.5f : 0, 0};
    panel->anchorMax = {right ? 1 : 0.5f, 1};
    panel->sizeDelta = {0, 0};
    panel->isMouse = right;
    gs::GameObject& p = *panel->gameObject();

    auto* stick = place<gs::Joystick>(p, "Stick", {0.5f, 0.5f}, {right ? 150.0f : -150.0f, -210}, {190, 190});
    stick->stick = which;
    stick->range = 80;
    stick->raycastTarget = false;  // the panel takes the finger and hands it on
    gs::GameObject& s = *stick->gameObject();
    fill(*image(s, "Base", {0.5f, 0.5f}, {0, 0}, {0, 0}, kCyanDim, gs::TextureKit::ring(128, 0.85f, 0.08f)));
    image(s, "Knob", {0.5f, 0.5f}, {0, 0}, {84, 84}, {0.5f, 1, 1, 0.85f},
          gs::TextureKit::ring(128, 0.7f, 0.25f));

    gs::Image* marker = image(p, "Marca", {0.5f, 0.5f}, stick->anchoredPosition, {60, 60}, {0.6f, 1, 1, 0.5f},
                              gs::TextureKit::glowDot(64));
    panel->g = &s;
    panel->g2 = marker->gameObject();
    return &p;
}

// The pause panel, over everything and hidden until a pause: resume and quit, and the quit's confirmation
// over them.
void buildPausePanel(gs::GameObject& root, JuegoMenu& menu) {
    gs::GameObject& panel = *root.world().createObject("PanelPausa", &root);
    fill(*panel.addComponent<gs::Widget>());
    auto* pauseMenu = panel.addComponent<PauseMenu>();
    // A child, not the panel's own picture: the display's fades touch only its direct children.
    gs::Image* shade = image(panel, "Sombra", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0.01f, 0.04f, 0.75f});
    fill(*shade);
    shade->raycastTarget = true;  // play underneath takes no finger while paused
    neon::lineLabel(panel, "Titulo", textline::Pause, {0, 150}, {600, 100}, 80, kCyan);
    neon::lineButton(panel, "Resume", textline::Resume, {0, 10}, {420, 90}, &panel, "OnResume", neon::kCyan);
    neon::lineButton(panel, "Quit", textline::Quit, {0, -105}, {420, 72}, &panel, "OnQuitShow",
                     neon::kMagenta);

    // The confirmation covers the panel's buttons, so only its own two take a finger.
    gs::GameObject& popup = *root.world().createObject("VentanaEmergente", &panel);
    fill(*popup.addComponent<gs::Widget>());
    gs::Image* cover = image(popup, "Sombra", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0.02f, 0.6f});
    fill(*cover);
    cover->raycastTarget = true;
    // Its frame hides the panel's title and buttons whole, so none peeks out from behind it.
    neon::panel(popup, "Marco", {0, 20}, {680, 440}, neon::kMagenta);
    neon::lineLabel(popup, "Pregunta", textline::QuitLevelQuestion, {0, 110}, {600, 80}, 46, neon::kWhite);
    neon::lineButton(popup, "Confirm", textline::Quit, {-150, -80}, {250, 80}, &panel, "REALLYQUIT",
                     neon::kMagenta);
    neon::lineButton(popup, "Cancel", textline::Back, {150, -80}, {250, 80}, &panel, "CloseVentanaEmergente",
                     neon::kDim);

    pauseMenu->parent = &root;
    pauseMenu->pausaButton = menu.pausaButton;
    for (int k = 0; k < 3; ++k) {
        pauseMenu->ItemsButtons[k] = menu.ItemsButtons[k];
        pauseMenu->ItemsButtons[k + 3] = menu.ItemsButtons_Opacos[k];
    }
    pauseMenu->VentanaEmergente = &popup;
    popup.setActive(false);
    menu.pause = &panel;
    panel.setActive(false);
}

void buildJuego(gs::GameObject& root) {
    root.addComponent<gs::Canvas>();
    auto* menu = root.addComponent<JuegoMenu>();

    // Touch panels first: everything after them is drawn over them and takes a finger before them.
    menu->sticks[0] = touchPanel(root, "PanelMover", false, gs::VirtualStick::Move);
    menu->sticks[1] = touchPanel(root, "PanelApuntar", true, gs::VirtualStick::Aim);

    // Score, top left.
    gs::GameObject& score = *neonPanel(root, "Puntuacion", {0, 1}, {200, -40}, {360, 56})->gameObject();
    menu->PuntosEnJuego = text(score, "Puntos", {0.5f, 0.5f}, {0, 0}, {340, 50}, 34, "0000000000000");

    // Gems and lives under it.
    gs::GameObject& counters =
        *neonPanel(root, "Contadores", {0, 1}, {180, -100}, {320, 44}, kCyanDim)->gameObject();
    image(counters, "IconoGemas", {0.5f, 0.5f}, {-138, 0}, {26, 26}, {0.4f, 1, 0.6f, 1}, gemTexture(64));
    auto* gemas = text(counters, "Gemas", {0.5f, 0.5f}, {-90, 0}, {70, 40}, 24, "0");
    // The stone's crystal flies into this counter.
    image(counters, "IconoCristales", {0.5f, 0.5f}, {-28, 0}, {18, 28}, {0.55f, 0.9f, 1, 1}, gemTexture(64));
    auto* cristales = text(counters, "Cristales", {0.5f, 0.5f}, {16, 0}, {60, 40}, 24, "0");
    image(counters, "IconoVidas", {0.5f, 0.5f}, {72, 0}, {26, 26}, {1, 0.35f, 0.5f, 1}, discTexture(64));
    auto* vidas = text(counters, "Vidas", {0.5f, 0.5f}, {116, 0}, {60, 40}, 24, "00");
    auto* counting = counters.addComponent<GemasCrystalesScript>();
    counting->CantidadGemas = gemas;
    counting->CantidadCrystales = cristales;
    counting->CantidadVidas = vidas;

    // The countdown, top centre (empty outside timed levels).
    menu->TiempoEnJuego = text(root, "Tiempo", {0.5f, 1}, {0, -42}, {200, 60}, 44, "");

    // Star bar, top right, left of the pause button.
    const glm::vec2 barSize{300, 16};
    gs::GameObject& barFrame =
        *neonPanel(root, "MarcoEstrellas", {1, 1}, {-290, -40}, {320, 36}, kCyanDim)->gameObject();
    gs::Image* bar = image(barFrame, "BarraEstrellas", {0.5f, 0.5f}, {0, 0}, barSize, kCyan);
    bar->fillMethod = gs::FillMethod::Horizontal;
    bar->fillAmount = 0;
    menu->BarraEstrellas[0] = bar->gameObject();
    const auto star = starTexture(96);
    for (int i = 0; i < 3; ++i) {
        const float x = (menu->PosicionesEnBarra[i] - 0.5f) * barSize.x;
        gs::Image* s = image(barFrame, "Estrella" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0}, {40, 40},
                             menu->EstrellasBaseColor, star);
        image(*s->gameObject(), "Luz", {0.5f, 0.5f}, {0, 0}, {90, 90}, {1, 0.95f, 0.5f, 0.9f},
              gs::TextureKit::glowDot(64));
        menu->BarraEstrellas[i + 1] = s->gameObject();
    }

    // Pause button, top right corner.
    gs::Image* pauseImage = neonPanel(root, "Pausa", {1, 1}, {-50, -40}, {64, 56}, kWhite);
    gs::GameObject& pauseButton = *pauseImage->gameObject();
    touchArea(pauseButton)->bind(&root, "OnPause");
    image(pauseButton, "Barra1", {0.5f, 0.5f}, {-9, 0}, {8, 28}, kWhite);
    image(pauseButton, "Barra2", {0.5f, 0.5f}, {9, 0}, {8, 28}, kWhite);
    menu->pausaButton = &pauseButton;

    // Item buttons, bottom centre between the sticks: a dimmed disc under each round button.
    const auto disc = discTexture(128);
    const auto rim = gs::TextureKit::ring(128, 0.9f, 0.08f);
    for (int k = 0; k < 3; ++k) {
        const glm::vec2 at{(k - 1) * 120.0f, 70};
        menu->ItemsButtons_Opacos[k] = image(root, "ItemOpaco" + std::to_string(k), {0.5f, 0}, at, {96, 96},
                                             {0.05f, 0.1f, 0.2f, 0.7f}, disc)
                                           ->gameObject();
        gs::Image* icon = image(root, "Item" + std::to_string(k), {0.5f, 0}, at, {96, 96}, kCyan, disc);
        icon->fillMethod = gs::FillMethod::Radial360;
        gs::GameObject& b = *icon->gameObject();
        image(b, "Borde", {0.5f, 0.5f}, {0, 0}, {104, 104}, kWhite, rim);
        touchArea(b)->bind(&root, "OnClickItemButton", k);
        menu->ItemsButtons[k] = &b;
    }

    // Mission banner, under the top bar.
    gs::GameObject& banner = *neonPanel(root, "MisionTexto", {0.5f, 1}, {0, -150}, {640, 70})->gameObject();
    text(banner, "Texto", {0.5f, 0.5f}, {0, 0}, {620, 64}, 28, "");
    menu->MisionTexto = &banner;

    buildPausePanel(root, *menu);
}

}  // namespace

namespace scene {

gs::TemplateRef juegoTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("Juego", buildJuego);
    return t;
}

}  // namespace scene
