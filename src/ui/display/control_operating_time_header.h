#pragma once
// The header of the operating-time view: machine model, type and remark
// boxes, the threshold box and the cumulative operating time, bound to one
// operating-time model. Texts typed here go straight into the model.
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace talix {

class Class_OpeTime;
class Control_ValueText;

class Control_OperatingTimeHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 14;
    static constexpr double kDesignHeight = 600; // twips

    explicit Control_OperatingTimeHeader(QWidget* parent = nullptr);

    // Attaches the model the fields edit and enables them.
    void Bind(std::shared_ptr<Class_OpeTime> model);

    // Fills the fields from the model (a box whose text already matches keeps its
    // cursor) and the cumulative label.
    void Refresh();
    void RefreshAccumulation();

    QLineEdit* Text_Model() const { return model_text_; }
    QLineEdit* Text_Type() const { return type_text_; }
    QLineEdit* Text_ChannelNumber() const { return channel_text_; }
    Control_ValueText* ValueText_Threshold() const { return threshold_; }
    QLabel* Label_AccumulationOpeTime() const { return accumulation_; }

    // " 累積稼働時間　123.4H " for 123.4 hours.
    static QString AccumulationText(double hours);

signals:
    // The operator changed one of the three texts.
    void TextEdited();
    // The operator set a new threshold in volts.
    void ThresholdChanged(double volts);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutFields();
    void SetFieldsEnabled(bool enabled);
    QLineEdit* AddTextBox(const QString& heading, void (Class_OpeTime::*store)(const QString&));

    std::shared_ptr<Class_OpeTime> model_;
    QLabel* headings_[4] = {};
    int heading_count_ = 0;
    QLineEdit* model_text_;
    QLineEdit* type_text_;
    QLineEdit* channel_text_;
    Control_ValueText* threshold_;
    QLabel* accumulation_;
};

} // namespace talix
