// Small helpers the feature strategies use on the form lists of nodes'
// current readings.
#pragma once
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <vector>

namespace FeatureForms {

using Forms = std::vector<CMorphForm*>;

// The form list of the node's current reading; null without node or reading.
inline Forms* Of(CParseTree* node) {
    return node && node->GetSyntForm() ? &node->GetSyntForm()->GetMorphForms() : nullptr;
}

// The same, an empty list instead of null.
inline const Forms& OfOrEmpty(CParseTree* node) {
    static const Forms empty;
    const Forms* forms = Of(node);
    return forms ? *forms : empty;
}

// Sets the key, or removes it when the value is 0 (absent).
inline void Put(CMorphForm* form, int key, int value) {
    if (value)
        form->SetValue(key, value);
    else
        form->RemoveValue(key);
}

inline void SetAll(Forms& forms, int key, int value) {
    for (CMorphForm* form : forms)
        if (form) Put(form, key, value);
}

// Every form whose key has the value `from` gets `to`; true when any changed.
inline bool ReplaceAll(Forms& forms, int key, int from, int to) {
    bool changed = false;
    for (CMorphForm* form : forms) {
        if (form && form->GetValue(key) == from) {
            form->SetValue(key, to);
            changed = true;
        }
    }
    return changed;
}

inline bool AnyHas(const Forms& forms, int key, int value) {
    for (const CMorphForm* form : forms)
        if (form && form->GetValue(key) == value) return true;
    return false;
}

// Deep copies of the source forms replace the target's forms.
inline void CopyInto(CParseTree* from, Forms& target) { CopyMorphForms(OfOrEmpty(from), target); }

inline void DeleteAt(Forms& forms, size_t i) {
    delete forms[i];
    forms.erase(forms.begin() + static_cast<long>(i));
}

}  // namespace FeatureForms
