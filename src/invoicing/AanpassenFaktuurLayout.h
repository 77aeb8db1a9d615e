// The rules of the letterhead screen (frmAanpassenFaktuurLayout), without its widgets: the
// checks before saving, the record a save writes, the bank number on leaving its box, the
// logo a person chooses, and the sample of the name.
#pragma once

#include "common/Veldregels.h"
#include "invoicing/FaktuurKop.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <array>
#include <optional>
#include <stdexcept>

namespace tv::common { class Session; }

namespace tv::invoicing {

using common::Session;

// The boxes Usertext(0) to Usertext(8) and the other controls as the screen holds them.
struct FaktuurLayoutVelden {
    std::array<QString, 9> Usertext;
    bool vet = false;   // Check1 "Naamsgegevens vet printen?"
    int positie = -1;   // the selected option: 0 under the picture, 1 beside it, -1 neither
};

// The typing limit of each box.
inline constexpr std::array<int, 9> FaktuurLayoutLengtes{35, 35, 8, 35, 15, 15, 12, 10, 2};

// A refused save: the message (error icon) and the box that gets the focus.
std::optional<common::Weigering> ControleerFaktuurLayout(const FaktuurLayoutVelden& v);

// The point size of the name in box 8: a whole number from 1 to 99, or nothing.
std::optional<int> LeesPuntgrootte(const QString& tekst);

// The record "&Opslaan" writes: the held record with the boxes' texts, the size and weight,
// the newly chosen picture (when there is one) and the place of the address beside it.
FaktuurKopRecord MaakFaktuurKop(const FaktuurKopRecord& gehouden, const FaktuurLayoutVelden& v,
                                const QString& gekozenAfbeelding);

// Leaving the bank box: its new text and, when the number is refused, the message (the box
// is then emptied and keeps the focus). More than ten digits is refused, never cut.
struct BanknrUitkomst {
    QString tekst;
    std::optional<QString> melding;
};
BanknrUitkomst BanknrNaVerlaten(const QString& tekst);

// A chosen logo that cannot be used; its description goes into the "Foutmelding" message.
class LogoFout : public std::runtime_error {
public:
    explicit LogoFout(const QString& omschrijving) : std::runtime_error(omschrijving.toStdString()) {}
};
// The chosen picture file, loaded, or the refusal of a file too large or no regular file (a
// refusal of the file, naming it, not a failure); throws LogoFout for a path the letterhead
// cannot hold (more than 255 characters, or one outside code page 1252) or a file that is no
// picture.
struct GekozenLogo {
    QImage beeld;
    std::optional<common::Weigering> weigering;
};
GekozenLogo KiesLogo(const QString& pad);

// The size the sample label takes from box 8 (8 when the box is empty, 10 for a size that is
// no whole number from 1 to 99).
int VoorbeeldGrootte(const QString& puntgrootte);

inline const QString GeenNaamMelding = QStringLiteral("Er is nog geen naam ingegeven - opnieuw s.v.p.");
inline const QString GeenFontgrootteMelding = QStringLiteral("Er is nog geen fontgrootte ingegeven - opnieuw s.v.p.");
inline const QString OnjuisteFontgrootteMelding = QStringLiteral("Onjuiste fontgrootte ingegeven - opnieuw s.v.p.");
inline const QString OnjuistBanknrMelding = QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p.");
inline const QString LogoPadTeLangMelding =
    QStringLiteral("De bestandsnaam van de afbeelding is te lang of bevat ongeldige tekens.");
inline const QString GeenAfbeeldingMelding = QStringLiteral("Het bestand kan niet als afbeelding worden gelezen.");

} // namespace tv::invoicing
