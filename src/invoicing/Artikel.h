// The articles' reader lives in common/tabellen/Artikelen.h; these names lead there while the
// callers move over.
#pragma once

#include "common/tabellen/Artikelen.h"
#include "common/tabellen/Tellingen.h"

namespace tv::invoicing {
using Artikel = tabellen::ArtikelRij;
using tabellen::ArtikelIndex;
using tabellen::ArtikelLijst;
using tabellen::ArtikelRegel;
using tabellen::HeeftArtikelen;
using tabellen::LeesArtikel;
using tabellen::ZoekArtikelen;
} // namespace tv::invoicing
