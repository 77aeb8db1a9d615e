// Test data from elsewhere: the bank files, the ISO 20022 schemas and the Jet files that live
// beside the project in ../shared/fixtures. The project never holds a copy of them. A test
// that reads them is skipped, with the reason, when the folder is missing; under CI=true a
// missing folder fails the test instead, so CI never passes by skipping them. So is a test
// that needs a program of a package ./dev installs (LibreOffice, bindfs).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace tv::test {

// The folder ../shared/fixtures/<sub> of the checkout ("bank/statements", "jet", ...), or
// nullopt when it is not there.
std::optional<QString> BuitenFixtures(const QString& sub = QString());

// Every file below the folder (recursively), sorted by its path; names ending in ".md", ".yml"
// and LICENSE files are left out.
QStringList BuitenBestanden(const QString& sub);

// Why the folder is missing, for the skip or failure message.
QString BuitenFixturesOntbreken(const QString& sub);

// True when the environment says the run is CI's (CI=true).
bool OnderCi();

} // namespace tv::test

// In a test body: sets `var` to the folder ../shared/fixtures/<sub>, or skips the test (fails it
// under CI=true) when the folder is missing.
#define TV_BUITEN_FIXTURES(var, sub)                                                           \
    const auto var##_gevonden = ::tv::test::BuitenFixtures(sub);                                \
    if (!var##_gevonden) {                                                                      \
        if (::tv::test::OnderCi())                                                              \
            FAIL() << qPrintable(::tv::test::BuitenFixturesOntbreken(sub));                     \
        else                                                                                    \
            GTEST_SKIP() << qPrintable(::tv::test::BuitenFixturesOntbreken(sub));               \
    }                                                                                           \
    const QString var = *var##_gevonden

// In a test body (or SetUp): when `waarom` is not empty (a program the test needs is missing,
// of a package ./dev installs), skips the test saying so, or fails it under CI=true.
#define TV_PAKKET_NODIG(waarom)                                                                 \
    do {                                                                                        \
        if (const QString tv_waarom = (waarom); !tv_waarom.isEmpty()) {                        \
            if (::tv::test::OnderCi())                                                          \
                FAIL() << qPrintable(tv_waarom);                                                \
            else                                                                                \
                GTEST_SKIP() << qPrintable(tv_waarom);                                          \
        }                                                                                       \
    } while (false)
