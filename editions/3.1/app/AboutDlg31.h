// Edition31::CAboutDlg31: the about box of DV: the shared box with the 3.1
// caption, version line and credits edit.
#pragma once
#include "AboutDlg.h"

namespace Edition31 {

inline constexpr int kAboutDialog31 = 100;
inline constexpr int kAboutCredits31 = 1002;

class CAboutDlg31 : public CAboutDlg {
    Q_OBJECT
public:
    explicit CAboutDlg31(bool polish, QWidget* parent = nullptr);
};

}  // namespace Edition31
