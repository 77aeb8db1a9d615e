// A form that refuses to close during a run, and the run's flag and wait pointer.
#include "common/BezigDialoog.h"
#include "common/Run.h"

#include <QtGui/QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tv::common;

namespace tv {
namespace {

struct Form : BezigDialoog {
    bool vlag = false;
    bool bezig() const override { return vlag; }
};

TEST(BusyDialog, RefusesToCloseOnlyDuringARun)
{
    Form f;
    f.show();
    {
        // the form's own refusal, not the run's
        const common::Run run(&f, f.vlag, {.sluitenWeigeren = false});
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        f.reject();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    f.reject();
    EXPECT_FALSE(f.isVisible());
}

TEST(BusyDialog, ARunThatFailsStillEndsTheBusyState)
{
    Form f;
    try {
        const common::Run run(&f, f.vlag);
        throw std::runtime_error("schijf vol");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(f.vlag);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace tv
