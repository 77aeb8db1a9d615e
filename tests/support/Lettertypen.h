// Scripted answers for the font choice: while one lives, each choice takes the next answer
// (nothing: cancelled); a choice without an answer fails the test. Outside it every font
// choice fails the test (the test programs' main sees to that).
#pragma once

#include "platform/ui/Lettertypekeuze.h"

#include <deque>
#include <gtest/gtest.h>

namespace tv::test {

class GescripteLettertypen {
public:
    GescripteLettertypen()
    {
        vorige_ = ui::setLettertypeKiezer([this](QWidget*, const QString&) -> std::optional<ui::Lettertype> {
            ++gevraagd_;
            if (antwoorden_.empty()) {
                ADD_FAILURE() << "unexpected font choice";
                return std::nullopt;
            }
            const std::optional<ui::Lettertype> a = antwoorden_.front();
            antwoorden_.pop_front();
            return a;
        });
    }
    ~GescripteLettertypen()
    {
        ui::setLettertypeKiezer(vorige_);
        EXPECT_TRUE(antwoorden_.empty()) << "a font answer was not asked for";
    }
    GescripteLettertypen(const GescripteLettertypen&) = delete;
    GescripteLettertypen& operator=(const GescripteLettertypen&) = delete;

    void antwoord(std::optional<ui::Lettertype> a) { antwoorden_.push_back(std::move(a)); }
    int gevraagd() const { return gevraagd_; }

private:
    ui::LettertypeKiezer vorige_;
    std::deque<std::optional<ui::Lettertype>> antwoorden_;
    int gevraagd_ = 0;
};

} // namespace tv::test
