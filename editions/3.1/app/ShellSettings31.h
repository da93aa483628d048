// The hand-over between the edition 3.1 settings store and the shared
// windows' store: the shared windows read and edit the options both editions
// have under the same names; the 3.1 store keeps and saves them.
#pragma once

class CAppSettings;

namespace Edition31 {

class CAppSettings;

// Copies every option the two stores share from the 3.1 store.
void CopyToShellSettings(const CAppSettings& from, ::CAppSettings& to);
// Copies them back into the 3.1 store.
void CopyFromShellSettings(const ::CAppSettings& from, CAppSettings& to);

}  // namespace Edition31
