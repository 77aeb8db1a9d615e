// The sums of one invoice from its stored lines, as the copy invoice and the invoicing report
// both print them: each line's total after its discount, the totals per VAT code, the bases of
// the three VAT groups (code 1 the zero rate; codes 2 and 3; codes 4 and 5), their VAT and the
// invoice amount. Only codes that exist in the VAT table count in a group (a deleted code
// leaves a gap and moves nothing); a code outside 0 to 99 counts in the subtotal only.
#pragma once

#include "invoicing/FaktuurSpecificatie.h"
#include "platform/db/Currency.h"

#include <array>
#include <vector>

namespace tv::tabellen { struct BTWKoderingRij; }

namespace tv::invoicing {

// The VAT table as the invoice sums need it: the codes that exist and their rates in key order.
struct BtwTabel {
    std::vector<int> codes;
    std::vector<QString> percentages; // entry p: the rate of the (p+1)-th code in key order
    static BtwTabel uit(const std::vector<tabellen::BTWKoderingRij>& rijen);
    bool bestaat(int code) const;
};

// The rate at entry p of the rates in key order; an empty entry takes entry `ander`, then 0.
double BtwTarief(const std::vector<QString>& percentages, std::size_t p, std::size_t ander);

struct FaktuurSommen {
    Currency subtotaal;
    std::array<Currency, 100> perCode{};
    std::array<Currency, 3> basis{};  // the groups: 0 the zero rate, 1 the low, 2 the high rate
    std::array<double, 3> tarief{};   // their rates (the first, third and fifth code's)
    std::array<Currency, 3> btw{};    // their VAT; none on the zero rate
    Currency faktuurbedrag;           // the subtotal, plus the VAT under the VAT option
};

// The label of a group's VAT line before its rate: "BTW ", "BTW  " (two blanks), "BTW ".
QString BtwGroepLabel(int groep);

FaktuurSommen BerekenFaktuurSommen(const Session& s, const std::vector<FaktuurHistorieRegel>& regels,
                                   const BtwTabel& btw, bool btwOptie);

} // namespace tv::invoicing
