#pragma once
// QuizSerializer: the authoring side of the question files. Its scene object's
// children carry QuestionJsonObjects; at its first frame, with SaveToFile on,
// it writes them in the question-file format ({"name", "children": [...]},
// indented one space per level) to NameFileToSave in the data folder.
#include <string>

#include "framework/JSONWrapper.h"

namespace Lumivarra {

// Writes authored questions to a question file (see the header comment).
class QuizSerializer : public Kavro::Framework::JSONWrapper {
public:
    std::string NameFileToSave = "test.json";
    bool SaveToFile = false;
    bool ForceLoadFromFile = false;

    // The serializer that started last.
    static QuizSerializer* instance();

    void Start() override;
};

}  // namespace Lumivarra
