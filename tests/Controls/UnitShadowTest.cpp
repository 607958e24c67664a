#include <gtest/gtest.h>

#include <QPointer>

#include "Controls/UnitShadow.h"
#include "ControlsTestApp.h"

TEST(TShadowForm, StyleSequences) {
    TestApp();
    const struct {
        std::vector<int> styles;
        int width, alpha, radius;
    } cases[] = {
        {{}, 12, 64, 12},                                                  // as constructed
        {{0}, 26, 66, 13},                                                 // style 0 applies on a new window
        {{1}, 20, 41, 10},    {{1, 0}, 26, 66, 13},    {{2}, 12, 64, 12},  // recorded only
        {{2, 0}, 26, 66, 13}, {{0, 1, 1}, 20, 41, 10},
    };
    for (const auto& k : cases) {
        QWidget owner;
        auto* s = new TShadowForm(&owner);
        for (int st : k.styles) s->SetShadowStyle(st);
        EXPECT_EQ(s->ShadowWidth, k.width);
        EXPECT_EQ(qAlpha(s->ShadowColor), k.alpha);
        EXPECT_EQ(s->CornerRadius, k.radius);
        if (!k.styles.empty()) {
            EXPECT_EQ(s->ShadowStyle, k.styles.back());
        }
    }
}

TEST(TShadowForm, RingFadesOutAndOwnerAreaStaysClear) {
    TestApp();
    QWidget owner;
    auto* s = new TShadowForm(&owner);
    s->resize(0, 50);
    EXPECT_FALSE(s->UpdateShadow(100));
    s->SetShadowStyle(1);
    s->resize(200, 120);
    ASSERT_TRUE(s->UpdateShadow(100));
    const QImage& img = s->ShadowImage();
    const int w = s->ShadowWidth;
    for (QPoint p : {QPoint(w, w), QPoint(100, 60), QPoint(200 - w - 1, 120 - w - 1)})
        EXPECT_EQ(qAlpha(img.pixel(p)), 0);
    EXPECT_EQ(qAlpha(img.pixel(0, 60)), 0);            // the outer edge
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);             // outside the rounded corner
    EXPECT_NEAR(qAlpha(img.pixel(w - 1, 60)), 41, 3);  // next to the owner's edge
    EXPECT_LT(qAlpha(img.pixel(w / 2, 60)), qAlpha(img.pixel(w - 2, 60)));
}

TEST(TShadowForm, FollowsItsOwnerAndGoesWithIt) {
    TestApp();
    auto* owner = new QWidget(nullptr, Qt::FramelessWindowHint);
    owner->setGeometry(300, 200, 400, 300);
    QPointer<TShadowForm> s = new TShadowForm(owner);
    s->BindOwner(0);
    owner->show();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->geometry(), QRect(300 - 26, 200 - 26, 452, 352));
    owner->move(320, 210);
    EXPECT_EQ(s->pos(), QPoint(320 - 26, 210 - 26));
    owner->resize(500, 300);
    EXPECT_EQ(s->size(), QSize(552, 352));
    owner->hide();
    EXPECT_FALSE(s->isVisible());
    s->SetKeepVisible(true);
    owner->show();
    owner->hide();
    EXPECT_TRUE(s->isVisible());
    delete owner;
    EXPECT_TRUE(s.isNull());
}
