/*
 * Reads a JSON list of quiz questions into memory, drops the entries that could not be played, and
 * draws random sets from what is left. Start picks the file by language and hands it to Load,
 * which runs the JSONSerializer; the parsed tree comes back through Deserialize, the one place
 * that fills AllQuestions. Load judges success by that list being non-empty, not by the
 * serializer's result alone. GetRandomQuestions works on copies, so a draw never uses up the
 * stored questions. It needs Start or Load to have run first.
 */
#include "activities/QuizJsonLoader.h"

#include <nlohmann/json.hpp>

#include "activities/Randomizer.h"
#include "app/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/JSONSerializer.h"
#include "ui/LocalizationManager.h"

namespace Lumivarra {

using Kavro::Framework::JsonNode;
using Kavro::Framework::JSONSerializer;

namespace {

// Set in Start and held weakly, so the destructor has nothing to clear.
Engine::WeakRef<QuizJsonLoader> g_instance;

// The text of `key`, or false when it is missing or not a string.
bool ReadText(const JsonNode& question, const char* key, std::string& out) {
    auto it = question.find(key);
    if (it == question.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// "Correct" as a string of digits or a JSON whole number; 0 when neither.
int ReadCorrect(const JsonNode& question) {
    auto it = question.find("Correct");
    if (it == question.end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (!it->is_string()) return 0;
    const std::string& text = it->get_ref<const std::string&>();
    // Two digits at most keep the sum below from overflowing. "12" still passes here as 12 and
    // falls to the caller's range check.
    if (text.empty() || text.size() > 2) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

QuizJsonLoader* QuizJsonLoader::Instance() { return g_instance.Get(); }

QuizJsonLoader::~QuizJsonLoader() = default;

// With language "it" and the default FileToLoad this asks for "Quiz/Quiz.json_it.json". Without a
// localization manager the code stays "en", which gives the same name as FALLBACK_FILE. The object
// is switched off last, after the read has finished.
void QuizJsonLoader::Start() {
    JSONWrapper::Start();
    g_instance = this;
    std::string code = "en";
    if (Kavro::Framework::LocalizationManager* localization = Kavro::Framework::LocalizationManager::Instance())
        code = localization->getShortLanguage();
    Load(FileToLoad + "_" + code + ".json");
    GetGameObject()->SetActive(false);
}

bool QuizJsonLoader::Load(const std::string& fileName) {
    AllQuestions.clear();
    JSONSerializer* serializer = JSONSerializer::Instance();
    if (!serializer) {
        Engine::Log::Error("QuizLoader: Impossibile leggere il file indicato ! nessun JSONSerializer", this);
        return false;
    }
    // The serializer is shared and keeps this setting, so it is set anew before each load.
    serializer->ForceLoadFromFile = ForceLoadFromFile;
    // A file that parses but yields no usable question counts as a failure too, and leads to the
    // fallback.
    if (serializer->Deserialization(this, fileName) && !AllQuestions.empty()) return true;
    Engine::Log::Warning("QuizLoader: Non trovato, carico default");
    // Deserialize appends, so anything left by the first attempt must go before the fallback is
    // read.
    AllQuestions.clear();
    if (serializer->Deserialization(this, FALLBACK_FILE) && !AllQuestions.empty()) return true;
    Engine::Log::Error(std::string("QuizLoader: Impossibile leggere il file indicato ! ") + FALLBACK_FILE +
                           " non dà domande",
                       this);
    return false;
}

// Called back during Load. A null node returns without a log entry, while any other wrong shape is
// logged. In both cases AllQuestions is left as it was, which Load sees as empty. A bad entry
// costs only itself, as the loop goes on with the next one.
void QuizJsonLoader::Deserialize(const JsonNode& node) {
    JSONWrapper::Deserialize(node);
    if (node.is_null() || !node.is_object()) {
        if (!node.is_null()) Engine::Log::Error("QuizLoader: il file delle domande non è un oggetto JSON", this);
        return;
    }
    auto children = node.find(ARRAY_OF_CHILDREN);
    if (children == node.end() || !children->is_array()) {
        Engine::Log::Error("QuizLoader: il file delle domande non ha l'elenco \"children\"", this);
        return;
    }
    int position = 0;
    for (const JsonNode& entry : *children) {
        // Counts rejected entries as well, so "#3" in the log is the third entry of the file,
        // whatever happened to the first two.
        ++position;
        std::string id = "#" + std::to_string(position);
        if (!entry.is_object()) {
            Engine::Log::Error("QuizLoader: domanda " + id + " scartata: non è un oggetto", this);
            continue;
        }
        std::string name;
        if (ReadText(entry, "name", name) && !name.empty()) id = name;
        std::string question, type;
        std::vector<std::string> answers(4);
        bool complete = ReadText(entry, "Question", question) && ReadText(entry, "Type", type);
        // ReadText stands before `complete` in the condition, so all four answers are read even
        // after one has failed.
        for (int i = 0; i < 4; ++i)
            complete = ReadText(entry, ("Answer_" + std::to_string(i + 1)).c_str(), answers[static_cast<size_t>(i)]) &&
                       complete;
        if (!complete) {
            Engine::Log::Error("QuizLoader: domanda " + id + " scartata: manca un testo", this);
            continue;
        }
        const int correct = ReadCorrect(entry);
        if (correct < 1 || correct > 4) {
            Engine::Log::Error("QuizLoader: domanda " + id + " scartata: \"Correct\" deve essere da 1 a 4", this);
            continue;
        }
        bool distinct = true;
        // Compares the six pairs of answers exactly: "Marte" and "marte" count as different.
        for (size_t a = 0; a < 4; ++a)
            for (size_t b = a + 1; b < 4; ++b) distinct = distinct && answers[a] != answers[b];
        if (!distinct) {
            Engine::Log::Error("QuizLoader: domanda " + id + " scartata: due risposte uguali", this);
            continue;
        }
        // The texts are moved out here, so this must stay after the checks that read them.
        // `correct` is passed on counting from 1.
        QuestionData data(std::move(question), std::move(answers), correct);
        data.Type = std::move(type);
        AllQuestions.push_back(std::move(data));
    }
}

// The final quiz ignores Type and draws from the whole list. A short pool only causes a warning:
// with three matching questions the caller gets those three, and with none an empty vector, so
// callers must not count on the full number.
std::vector<QuestionData> QuizJsonLoader::GetRandomQuestions(const std::string& QuizName) const {
    std::vector<QuestionData> pool;
    for (const QuestionData& q : AllQuestions)
        if (QuizName == Constants::QUIZ_FINAL_NAME || q.Type == QuizName) pool.push_back(q);
    if (static_cast<int>(pool.size()) < Constants::NUMBER_OF_QUESTIONS)
        Engine::Log::Warning("QuizLoader: solo " + std::to_string(pool.size()) + " domande per " + QuizName);
    return Randomizer::GetRandomDifferentElements(pool, Constants::NUMBER_OF_QUESTIONS);
}

ENGINE_COMPONENT(QuizJsonLoader) {
    t.Base<Kavro::Framework::JSONWrapper>()
        .Field("FileToLoad", &QuizJsonLoader::FileToLoad)
        .Field("ForceLoadFromFile", &QuizJsonLoader::ForceLoadFromFile);
}

}  // namespace Lumivarra
