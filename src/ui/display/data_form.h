#pragma once
// The data window (DataForm): one data set shown on three tabs (graph, list and,
// for operating-time models, the operating-time table), under a control panel
// with the information text, the print and save buttons and the real-time frame.
// It lays itself out with window scroll bars below its minimum content size,
// remembers its size, and asks to save unsaved data when it closes.
//
// The main window makes it the widget of a QMdiSubWindow, adds that to its MDI
// area, then calls AllDataSet. The window owns its data set.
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
class QTimer;

namespace talix {

class Class_AllData;
class Control_DataGraph;
class Control_DataList;
class Control_OperatingTime;
class DataFormInfoPanel;
class DataFormRealFrame;
class UserPrompt;

class DataForm : public QWidget {
    Q_OBJECT
public:
    // Tabs, 0-based: tab number i + 1 shows view i + 1.
    enum Tab { kGraphTab = 0, kListTab = 1, kOperatingTimeTab = 2 };
    // What a print of the window prints, by the selected tab.
    enum class PrintKind { Graph, List, OperatingTime };

    // Design sizes in twips.
    static constexpr double kMinimumWidthTwips = 8550.0;
    static constexpr double kMinimumHeightTwips = 6412.5; // 4:3
    static constexpr double kPanelHeightTwips = 2600.0;

    explicit DataForm(QWidget* parent = nullptr);
    ~DataForm() override;

    // Fills and shows the window for a data set, which the window keeps until it
    // is destroyed. The real-time measurement sets the origin to 1 first.
    void AllDataSet(std::unique_ptr<Class_AllData> data);
    Class_AllData* BaseData() const { return data_.get(); }

    // The caption (the data set's GetDataFormCaption once filled).
    QString Caption() const { return windowTitle(); }
    // The list's fill progress, 0 to 100, for the progress display.
    int DataSettingProgressRatio() const;

    // Redraws the information text (after every real-time sample).
    void InfoUpdate();
    // Lays the window out again.
    void Form_Resize();
    // The save question of closing, also asked when a real-time run ends. True
    // when the data may be let go: nothing to save, saved, or the user declined;
    // false when the user asked to save and the save did not happen.
    bool FileSaveCheck();
    // The save button: the save flow of the data file module for BaseData. True
    // when the file was written.
    bool FileSaveCommand_Click();

    // Enables or disables printing (the real-time measurement disables it while
    // running). The print buttons stay disabled while printing is not available.
    void GraphPrintOutCommandEnabled(bool flag);
    void SetPrintingAvailable(bool available);

    // The user the save flow asks; by default real dialogs owned by the main
    // window. Not owned; tests answer through their own.
    void SetUserPrompt(UserPrompt* prompt) { prompt_ = prompt; }

    // Controls of the real-time measurement, which takes them over.
    DataFormRealFrame* RealFrame() const { return realFrame_; }
    QPushButton* RealCommand() const;
    QCheckBox* RealAutoCheck() const;
    QLabel* RealAutoLabel() const;
    QTimer* RealTimer() const { return realTimer_; }

    // Parts, for the measurement and for tests.
    QPushButton* FileSaveCommand() const { return saveButton_; }
    QPushButton* PrintOutCommand() const { return printButton_; }
    QGroupBox* DataSaveFrame() const { return saveFrame_; }
    QTabBar* MainTabStrip() const { return tabBar_; }
    QPushButton* MianControlDispSelectCommand() const { return toggle_; }
    DataFormInfoPanel* MianControlPicture() const { return panel_; }
    QWidget* WindowPicture() const { return windowPicture_; }
    QWidget* BasePicture() const { return basePicture_; }
    QScrollBar* WindowHScroll() const { return hScroll_; }
    QScrollBar* WindowVScroll() const { return vScroll_; }
    QWidget* View(int tab) const;
    Control_DataGraph* Control_DataGraph1() const { return graphView_; }
    Control_DataList* Control_DataList1() const { return list_; }
    Control_OperatingTime* Control_OperatingTime1() const { return opeTime_; }

signals:
    // The window is about to close (a running real-time measurement stops).
    void FormQueryUnload();
    // The print button (or the graph's print button) was clicked.
    void PrintRequested(talix::DataForm::PrintKind kind);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyCaptions();
    void BuildTabs(bool withOperatingTime);
    void TabSelected(int index);
    void TogglePanel();
    void ApplyStoredSize();
    void StoreSize();
    void ApplyScrollPositions();
    void UpdatePrintButtons();
    void PrintOutCommand_Click();
    QMdiSubWindow* SubWindow() const;
    QWidget* Frame() const;

    std::unique_ptr<Class_AllData> data_;
    UserPrompt* prompt_ = nullptr;
    bool printAllowed_ = true;
    bool printingAvailable_ = false;
    int panelHeight_ = 0;      // the panel's height now, 0 while hidden
    int savedPanelHeight_ = 0; // the height it gets back when shown again

    QWidget* windowPicture_;
    QWidget* basePicture_;
    QScrollBar* hScroll_;
    QScrollBar* vScroll_;
    DataFormInfoPanel* panel_;
    QGroupBox* saveFrame_;
    QPushButton* printButton_;
    QPushButton* saveButton_;
    DataFormRealFrame* realFrame_;
    QTimer* realTimer_;
    QTabBar* tabBar_;
    QFrame* tabFrame_;
    QPushButton* toggle_;
    Control_DataGraph* graphView_;
    Control_DataList* list_;
    Control_OperatingTime* opeTime_;
};

} // namespace talix
