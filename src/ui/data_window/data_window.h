#pragma once
// The data window (DataWindow): one data set shown on three tabs (graph, list and,
// for operating-time models, the operating-time table), under a control panel
// with the information text, the print and save buttons and the real-time frame.
// It lays itself out with window scroll bars below its minimum content size,
// remembers its size, and asks to save unsaved data when it closes.
//
// The main window makes it the widget of a QMdiSubWindow, adds that to its MDI
// area, then calls allDataSet. The window owns its data set.
#include "ui/print/print_kind.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;
class QTabBar;

namespace talix {

class DataSet;
class GraphView;
class DataListView;
class OperatingTimeView;
class DataInfoPanel;
class PrintDialog;
class RealTimeFrame;
class UserPrompt;

class DataWindow : public QWidget {
    Q_OBJECT
public:
    // Tabs, 0-based: tab number i + 1 shows view i + 1.
    enum Tab { kGraphTab = 0, kListTab = 1, kOperatingTimeTab = 2 };
    // What a print of the window prints, by the selected tab.
    using PrintKind = talix::PrintKind;

    // Design sizes in twips.
    static constexpr double kMinimumWidthTwips = 8550.0;
    static constexpr double kMinimumHeightTwips = 6412.5; // 4:3
    static constexpr double kPanelHeightTwips = 2600.0;

    explicit DataWindow(QWidget* parent = nullptr);
    ~DataWindow() override;

    // Fills and shows the window for a data set, which the window keeps until it
    // is destroyed. The real-time measurement sets the origin to 1 first.
    void allDataSet(std::unique_ptr<DataSet> data);
    DataSet* baseData() const { return m_data.get(); }

    // The caption (the data set's dataFormCaption once filled).
    QString caption() const { return windowTitle(); }
    // The list's fill progress, 0 to 100, for the progress display.
    int dataSettingProgressRatio() const;

    // Redraws the information text (after every real-time sample).
    void infoUpdate();
    // Lays the window out again.
    void relayout();
    // The save question of closing, also asked when a real-time run ends. True
    // when the data may be let go: nothing to save, saved, or the user answered
    // No; false when the user cancelled the question (Esc), or asked to save and
    // the save did not happen. A reason given leads the question (why a
    // real-time run ended).
    bool askToSave(const QString& reason = {});
    // The save button: the save flow of the data file module for baseData. True
    // when the file was written.
    bool saveToFile();

    // Enables or disables both print buttons (the real-time measurement
    // disables them while running).
    void setPrintButtonsEnabled(bool flag);
    // The print dialog opened by a print button, while it is open.
    PrintDialog* printDialog() const;

    // The user the save flow asks; by default real dialogs owned by the main
    // window. Not owned; tests answer through their own.
    void setUserPrompt(UserPrompt* prompt) { m_prompt = prompt; }

    // Real-time mode, while a measurement runs: the real-time frame with its end
    // button and automatic scrolling (checked) is shown and usable, saving and
    // printing are not. Off, the other way round, and the graph no longer
    // follows the newest samples.
    void setRealTimeMode(bool running);
    // Whether automatic scrolling is checked.
    bool autoScrollOn() const;

    // The real-time frame and its controls, for tests.
    RealTimeFrame* realTimeArea() const { return m_realFrame; }
    QPushButton* realTimeButton() const;
    QCheckBox* autoScrollSwitch() const;
    QLabel* autoScrollLabel() const;

    // Parts, for the measurement and for tests.
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* printButton() const { return m_printButton; }
    QGroupBox* printSaveArea() const { return m_saveFrame; }
    QTabBar* tabBar() const { return m_tabBar; }
    QPushButton* panelToggleButton() const { return m_toggle; }
    DataInfoPanel* infoPanel() const { return m_panel; }
    QWidget* viewport() const { return m_viewport; }
    QWidget* content() const { return m_content; }
    QScrollBar* horizontalScrollBar() const { return m_horizontalScrollBar; }
    QScrollBar* verticalScrollBar() const { return m_verticalScrollBar; }
    QWidget* view(int tab) const;
    GraphView* graphView() const { return m_graphView; }
    DataListView* listView() const { return m_list; }
    OperatingTimeView* operatingTimeView() const { return m_operatingTime; }

signals:
    // The window is about to close (a running real-time measurement stops).
    void closeRequested();
    // The end button of the real-time frame was clicked.
    void realTimeEndRequested();
    // Automatic scrolling was checked or unchecked by the user.
    void autoScrollClicked();
    // The print button (or the graph's print button) was clicked; the print
    // dialog of that kind opens.
    void printRequested(talix::PrintKind kind);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyCaptions();
    void buildTabs(bool withOperatingTime);
    void tabSelected(int index);
    void togglePanel();
    void applyStoredSize();
    void storeSize();
    void applyScrollPositions();
    void updatePrintButtons();
    void printSelectedTab();
    void openPrintDialog(PrintKind kind);
    QMdiSubWindow* subWindow() const;
    QWidget* frame() const;

    std::unique_ptr<DataSet> m_data;
    UserPrompt* m_prompt = nullptr;
    bool m_printAllowed = true;
    int m_panelHeight = 0;      // the panel's height now, 0 while hidden
    int m_savedPanelHeight = 0; // the height it gets back when shown again

    QWidget* m_viewport;
    QWidget* m_content;
    QScrollBar* m_horizontalScrollBar;
    QScrollBar* m_verticalScrollBar;
    DataInfoPanel* m_panel;
    QGroupBox* m_saveFrame;
    QPushButton* m_printButton;
    QPushButton* m_saveButton;
    RealTimeFrame* m_realFrame;
    QTabBar* m_tabBar;
    QFrame* m_tabFrame;
    QPushButton* m_toggle;
    GraphView* m_graphView;
    DataListView* m_list;
    OperatingTimeView* m_operatingTime;
    QPointer<PrintDialog> m_printDialog;
};

} // namespace talix
