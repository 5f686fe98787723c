// Filled images: a quarter of a clockwise radial fill from the top covers the top-right quarter only.

#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "support/CanvasFixture.h"

namespace gs::test {
namespace {

// Draws one Image through a table of fills and checks where the geometry lands. Each case sets the
// method, amount and direction, draws into the restarted list, then holds the single batch's
// vertices to a box with a 0.001 margin for rounding. The last step reuses the same image to show
// that an empty fill queues no batch.
class ImageFill : public CanvasTest {};

TEST_F(ImageFill, RadialAndLinearFillsStayInsideTheirPartOfTheRectangle) {
    auto* img = make("Cooldown", canvas->gameObject())->addComponent<Image>();
    img->sizeDelta = {100, 60};
    canvas->layOut();
    struct Case {
        FillMethod method;
        float amount;
        bool clockwise;
        glm::vec2 lo, hi;  // where every vertex must lie
    };
    // The 100 by 60 rectangle spans -50..50 by -30..30 around its centre, so 0.3 of the width ends
    // at -50 + 30 = -20 and half the height ends at 0.
    const Case cases[] = {
        {FillMethod::Radial360, 0.25f, true, {0, 0}, {50, 30}},
        {FillMethod::Radial360, 0.25f, false, {-50, 0}, {0, 30}},
        {FillMethod::Radial360, 0.5f, true, {0, -30}, {50, 30}},
        {FillMethod::Horizontal, 0.3f, true, {-50, -30}, {-20, 30}},
        {FillMethod::Vertical, 0.5f, true, {-50, -30}, {50, 0}},
    };
    DrawList list;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillAmount = c.amount;
        img->fillClockwise = c.clockwise;
        // The list is shared by the cases, so begin has to drop the previous drawing or its
        // vertices would fall outside this box.
        list.begin(true);
        img->draw(list);
        list.finish();
        ASSERT_EQ(list.order().size(), 1u);
        const Batch& b = list.batch(list.order()[0]);
        ASSERT_FALSE(b.indices.empty());
        for (const DrawVertex& v : b.vertices) {
            EXPECT_GE(v.position.x, c.lo.x - 1e-3f) << int(c.method) << " " << c.amount;
            EXPECT_LE(v.position.x, c.hi.x + 1e-3f) << int(c.method) << " " << c.amount;
            EXPECT_GE(v.position.y, c.lo.y - 1e-3f) << int(c.method) << " " << c.amount;
            EXPECT_LE(v.position.y, c.hi.y + 1e-3f) << int(c.method) << " " << c.amount;
        }
        for (uint32_t i : b.indices) ASSERT_LT(i, b.vertices.size());
    }
    img->fillAmount = 0;  // nothing at all, not a sliver
    list.begin(true);
    img->draw(list);
    list.finish();
    EXPECT_TRUE(list.order().empty());
}

}  // namespace
}  // namespace gs::test
