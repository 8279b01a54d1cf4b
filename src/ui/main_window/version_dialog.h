#pragma once
// The version window: the logo, the company name and the application's name
// with its version, the same text as the main window's caption.
#include <QDialog>

class QLabel;
class QPushButton;

namespace talix {

class VersionDialog : public QDialog {
    Q_OBJECT
public:
    explicit VersionDialog(QWidget* parent = nullptr);

    QLabel* productLogo() const { return m_logo; }
    QLabel* companyNameLabel() const { return m_company; }
    QLabel* appVerLabel() const { return m_version; }
    QPushButton* okButton() const { return m_ok; }

private:
    QLabel* m_logo;
    QLabel* m_company;
    QLabel* m_version;
    QPushButton* m_ok;
};

} // namespace talix
