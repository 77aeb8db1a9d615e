// The restore wizard "Terugplaatsen datagegevens": a backup archive back into the year folder.
#pragma once

#include "settings/Onderhoud.h"
#include "settings/OnderhoudWizard.h"

namespace tv::settings {

using common::Session;

class wizRestore : public OnderhoudWizard {
    Q_OBJECT
public:
    wizRestore(Session& s, QWidget* parent = nullptr);

    // Called at the run's steps (a test holds the run up there).
    FoutHaak stapHaak;

protected:
    void browse() override;
    void starten() override;
};

} // namespace tv::settings
