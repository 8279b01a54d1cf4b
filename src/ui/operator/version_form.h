#pragma once
// The version window: the logo, the company name and the application's name
// with its version, the same text as the main window's caption.
#include <QDialog>

class QLabel;
class QPushButton;

namespace talix {

class VersionForm : public QDialog {
    Q_OBJECT
public:
    explicit VersionForm(QWidget* parent = nullptr);

    QLabel* TALIXImage() const { return logo_; }
    QLabel* CompanyNameLabel() const { return company_; }
    QLabel* AppVerLabel() const { return version_; }
    QPushButton* OKCommand() const { return ok_; }

private:
    QLabel* logo_;
    QLabel* company_;
    QLabel* version_;
    QPushButton* ok_;
};

} // namespace talix
