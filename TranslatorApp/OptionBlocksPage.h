// COptionsPage: the least the options pages of the engine options need of
// an options-dialog page (the options dialog fills in the rest): a widget
// with a resource id, controls found by their ids, and the load/save/defaults
// operations the dialog calls.
#pragma once
#include "WinTypes.h"

#include <QWidget>

class CAppSettings;

class COptionsPage : public QWidget {
    Q_OBJECT
public:
    // settings null: the application's store (GetAppSettings()).
    COptionsPage(int resourceId, QWidget* parent, CAppSettings* settings);
    ~COptionsPage() override = default;

    // Copies the store's values into the page members.
    virtual void LoadFromSettings() = 0;
    // Copies the page members into the store (and its engine switches).
    virtual void SaveToSettings() = 0;
    // Shows the members in the controls.
    virtual BOOL OnInitDialog() = 0;
    // The Defaults button (2313): default values in the members and controls.
    virtual void OnDefaults() = 0;

    int GetResourceId() const { return m_resourceId; }
    CAppSettings& GetSettings() const { return *m_settings; }
    // The child control with that id (its object name), or null.
    QWidget* GetDlgItem(int id) const;

protected:
    // Gives a control its id.
    static void SetControlId(QWidget* control, int id);

private:
    int m_resourceId;
    CAppSettings* m_settings;
};

constexpr int kIdDefaults = 2313;
