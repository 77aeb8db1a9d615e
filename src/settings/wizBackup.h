// The backup wizard "Backup maken": the year folder's files into one archive at a place the
// user chooses.
#pragma once

#include "settings/OnderhoudWizard.h"

namespace tv::settings {

using common::Session;

class wizBackup : public OnderhoudWizard {
    Q_OBJECT
public:
    wizBackup(Session& s, QWidget* parent = nullptr);

protected:
    void browse() override;
    void starten() override;
    void done(int r) override;
};

} // namespace tv::settings
