// The relations' reader lives in common/tabellen/Relaties.h; these names lead there while the
// callers move over.
#pragma once

#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"

namespace tv::relations {
using Relatie = tabellen::RelatieRij;
using tabellen::BestaatRelatie;
using tabellen::HeeftRelaties;
using tabellen::indexNaam;
using tabellen::LeesRelatie;
using tabellen::RelatieIndex;
using tabellen::RelatieLijst;
using tabellen::RelatieRegel;
using tabellen::RelnrSleutel;
using tabellen::ZoekRelaties;
template <class R, class F>
void bezoekVelden(R& r, F&& f)
{
    tabellen::RelatieRij::velden(r, f);
}
} // namespace tv::relations
