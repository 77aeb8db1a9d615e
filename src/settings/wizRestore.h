// The restore wizard "Terugplaatsen datagegevens": a backup archive back into the year folder.
#pragma once

#include "settings/OnderhoudWizard.h"

namespace tv::settings {

using common::Session;

class wizRestore : public OnderhoudWizard {
    Q_OBJECT
public:
    wizRestore(Session& s, QWidget* parent = nullptr);

protected:
    void browse() override;
    void starten() override;
};

} // namespace tv::settings
