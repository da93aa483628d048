// Factories of the edition 3.1 stages that live in other parts of the 3.1
// engine (transfer, syntactic generators, word-form generators). A part
// installs its factory from a static initialiser; an empty slot makes the
// translator objects fall back to the shared engine's stage.
#pragma once

#include <functional>

class CTransferBase;
class CSyntGenerator;
class WordFormGeneratorBase;

namespace Edition31 {

struct CStageFactories {
    std::function<CTransferBase*()> engPolTransfer;
    std::function<CTransferBase*()> polEngTransfer;
    // The generator gets the word-form generator of the same translator object.
    std::function<CSyntGenerator*(WordFormGeneratorBase* wordForms)> polSyntGenerator;
    std::function<CSyntGenerator*(WordFormGeneratorBase* wordForms)> engSyntGenerator;
    std::function<WordFormGeneratorBase*()> polWordFormGenerator;
    std::function<WordFormGeneratorBase*()> engWordFormGenerator;
};

// The process-wide factory slots (constructed on first use).
CStageFactories& GetStageFactories();

}  // namespace Edition31
