// "Overzicht contributies": the open items a claims run handed out, by their numbers, under the
// heading "Contributie boeking", with their relations' stored names and the total.
#pragma once

#include "printing/Report.h"

#include <cstdint>

namespace tv::members {

using common::Session;

class ContributiesRapport : public printing::Report {
public:
    explicit ContributiesRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("contributies"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht contributies")}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The range of the last run.
    std::int64_t eerste = 0;
    std::int64_t laatste = -1;

private:
    Session& s_;
};

} // namespace tv::members
