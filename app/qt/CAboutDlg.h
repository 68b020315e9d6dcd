#pragma once
// The About box (template 100): icon 128, the version line and "OK".
#include <QDialog>

class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // With no owner the box stands alone; the main dialog passes itself.
    explicit CAboutDlg(QWidget* pParent = nullptr);
    ~CAboutDlg() override;

    // Runs the box modally: IDOK for "OK" or Enter, IDCANCEL for Escape or the close box.
    int DoModal();

    // Escape and the close box end the box with IDCANCEL.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void LayoutControls();

    QLabel* m_icon = nullptr;
    QLabel* m_version = nullptr;
    QPushButton* m_ok = nullptr;
};
