#pragma once
// The About box, and the hidden column reached from a small spot of it.

#include <QDialog>
#include <QRect>

#include <array>
#include <random>
#include <string>
#include <string_view>

class QFrame;
class QLabel;
class QPushButton;

class CDialogInfo : public QDialog {
    Q_OBJECT
public:
    explicit CDialogInfo(QWidget* parent = nullptr);
    QRect PictureRect() const { return pictureRect_; }

protected:
    void paintEvent(QPaintEvent* event) override;       // OnPaint
    void mousePressEvent(QMouseEvent* event) override;  // OnLButtonDown
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    QWidget* pictureFrame_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::array<QLabel*, 7> texts_{};
    QRect pictureRect_;
};

// A random pools column of 13 signs, with a sound.
class CDialogColonnaNascosta : public QDialog {
    Q_OBJECT
public:
    explicit CDialogColonnaNascosta(QWidget* parent = nullptr);
    QString Row(int i) const;

private:
    void CreateControls();
    void LayOut();
    void InitialState();
    void Connect();

    QLabel* heading_ = nullptr;
    QFrame* frame_ = nullptr;
    std::array<QLabel*, 13> rows_{};
    QPushButton* ok_ = nullptr;
};

// The random numbers of the hidden column (0 to 32767), seeded by the About box.
std::mt19937& HiddenColumnRandom();
// The sign of a row for a random number r in 0..32767.
char HiddenColumnSign(int r);

// The build date as the compiler gives it ("Dec  9 2026") in Italian ("9 dicembre 2026"); any
// other text is returned as it is.
std::string ItalianBuildDate(std::string_view compilerDate);
// "Versione <the program's version> del <build date in Italian>", the About box's last line.
std::string VersionText();
