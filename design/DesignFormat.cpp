/*
 * Turns a DesignRecord into the JSON text of a design file and back. Writing builds an ordered
 * document section by section, refuses numbers that JSON cannot hold, and dumps it at the end.
 * Reading parses the text, checks the format name and version, and only then takes the sections
 * through Fields, which checks the type of a value and names its dotted path in the error. Both
 * directions share the key constants and the table of input keys, but the keys inside the method,
 * analysis and results sections are spelled out on each side, so a key changed in one must be
 * changed in the other.
 */
#include "design/DesignFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "design/DesignFileError.h"
#include "design/MessageText.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

using Json = nlohmann::ordered_json;

// Keys of the format, versions 1 and 2 (docs/design/design-file.md).
constexpr const char* kFormatKey = "format";
constexpr const char* kMethodKey = "method";
// checkFormat looks up this key, the format name and the program version in files of newer
// versions too, so these three have to keep their names and their place at the top level in later
// versions.
constexpr const char* kFormatVersionKey = "formatVersion";
constexpr const char* kProgramVersionKey = "programVersion";
constexpr const char* kTitleBlockKey = "titleBlock";

// The input texts under their keys, in the order of the window's rows.
struct InputKey {
    const char* key;
    std::string InputTexts::*text;
};
// inputsJson and parseDesignText both walk this table, so a row added here is written and also
// required on reading: files saved before it would then be refused as damaged.
constexpr InputKey kInputKeys[] = {
    {"span", &InputTexts::span},
    {"sagPercent", &InputTexts::sagPercent},
    {"windRegion", &InputTexts::windRegion},
    {"icingRegion", &InputTexts::icingRegion},
    {"cableType", &InputTexts::cableType},
    {"fibreCount", &InputTexts::fibreCount},
    {"terrain", &InputTexts::terrain},
    {"suspensionHeight", &InputTexts::suspensionHeight},
};

// --- writing ---------------------------------------------------------------

[[noreturn]] void refuseToWrite(const std::string& reason) {
    throw DesignFileError("Расчёт нельзя сохранить: " + reason);
}

// A double that is not finite would be written as null and never read back.
Json finite(double value, const std::string& key) {
    if (!std::isfinite(value)) refuseToWrite("значение \"" + key + "\" не является конечным числом");
    return value;
}

// An absent value is written as null and not left out, because Fields::optionalNumber treats a
// missing key as damage.
Json optionalNumber(const std::optional<double>& value, const std::string& key) {
    return value ? finite(*value, key) : Json(nullptr);
}

Json inputsJson(const InputTexts& texts) {
    Json inputs = Json::object();
    // ordered_json keeps the order of insertion, so the keys in the file follow the table.
    for (const InputKey& input : kInputKeys) inputs[input.key] = texts.*input.text;
    return inputs;
}

// The method and the voltage class are stored by the keys of their definition tables, which byKey
// looks up again on reading; renaming a key there makes saved files unreadable.
Json methodJson(const MethodInputs& m) {
    return {
        {"name", calculationMethodDefinition(m.method).key},
        {"voltageClass", voltageClassDefinition(m.voltageClass).key},
        {"multiCircuit", m.multiCircuit},
        {"windRegionalFactor", finite(m.windRegionalFactor, "method.windRegionalFactor")},
        {"iceRegionalFactor", finite(m.iceRegionalFactor, "method.iceRegionalFactor")},
        {"iceWindTemperature", finite(m.iceWindTemperature, "method.iceWindTemperature")},
        {"highestTemperature", finite(m.highestTemperature, "method.highestTemperature")},
        {"lowestTemperature", finite(m.lowestTemperature, "method.lowestTemperature")},
    };
}

// The dotted names given to finite and optionalNumber serve the error message alone and repeat the
// nesting by hand, so they have to follow it when a section moves.
Json analysisJson(const AnalysisOptions& options) {
    const StringingParameters& stringing = options.stringing;
    const SagWindowOptions& sagWindow = options.sagWindow;
    return {
        {"stringing",
         {
             {"temperatureFrom", finite(stringing.temperatureFrom, "analysis.stringing.temperatureFrom")},
             {"temperatureTo", finite(stringing.temperatureTo, "analysis.stringing.temperatureTo")},
             {"temperatureStep", finite(stringing.temperatureStep, "analysis.stringing.temperatureStep")},
             {"returns", stringing.returns},
             {"rating", optionalNumber(stringing.rating, "analysis.stringing.rating")},
         }},
        {"sagWindow",
         {
             {"clearance", optionalNumber(sagWindow.clearance, "analysis.sagWindow.clearance")},
             {"groundRise", finite(sagWindow.groundRise, "analysis.sagWindow.groundRise")},
             {"sagFrom", finite(sagWindow.sagFrom, "analysis.sagWindow.sagFrom")},
             {"sagTo", finite(sagWindow.sagTo, "analysis.sagWindow.sagTo")},
         }},
    };
}

// Written only when something was entered: a design without a title block
// stays byte for byte as before.
Json titleBlockJson(const TitleBlock& block) {
    Json json = Json::object();
    for (const TitleBlockField& field : kTitleBlockFields) json[field.key] = block.*field.text;
    return json;
}

Json resultsJson(const DesignResults& results) {
    Json values = Json::object();
    // Values are stored under the field's name and not its position, so reordering the fields
    // leaves the meaning of saved files unchanged, while renaming one does not.
    for (ResultField field : kResultFields) {
        const std::string name(resultFieldName(field));
        values[name] = finite(results.values[resultFieldIndex(field)], "results.values." + name);
    }
    return {
        {"values", values},
        {"rating", finite(results.rating, "results.rating")},
        {"verdict", results.verdict},
        {"noCableFits", results.noCableFits},
    };
}

// --- reading ---------------------------------------------------------------

// One JSON object of the file, with its dotted path for messages.
class Fields {
public:
    // Keeps a reference to the object and a view of the file name, so both must outlive this and
    // the children made from it. In parseDesignText the parsed document lives until the record is
    // returned.
    Fields(const Json& object, std::string path, std::string_view fileName)
        : object_(object), path_(std::move(path)), fileName_(fileName) {}

    // The child refers into the same document and its path grows by the key, so "temperatureTo"
    // under "stringing" under "analysis" is reported as "analysis.stringing.temperatureTo".
    Fields object(const char* key) const {
        const Json& value = member(key);
        if (!value.is_object()) refuse(key, "должно быть объектом JSON");
        return {value, pathOf(key), fileName_};
    }
    std::string text(const char* key) const {
        const Json& value = member(key);
        if (!value.is_string()) refuse(key, "должно быть текстом в кавычках");
        return value.get<std::string>();
    }
    // Whole numbers pass as well: 5 reads as 5.0.
    double number(const char* key) const {
        const Json& value = member(key);
        if (!value.is_number()) refuse(key, "должно быть числом");
        return value.get<double>();
    }
    // Only an explicit null means no value; a missing key is already refused by member, before the
    // null test.
    std::optional<double> optionalNumber(const char* key) const {
        if (member(key).is_null()) return std::nullopt;
        return number(key);
    }
    // The parser stores a non-negative integer as unsigned and a negative one as signed, so each
    // branch needs to check just one limit. 3000000000 exceeds the first limit and is kept out of
    // the second branch by its unsigned test, so it is refused; -5 passes the second; 2.0 is a
    // floating-point value and is refused.
    int integer(const char* key) const {
        const Json& value = member(key);
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max())
            return static_cast<int>(value.get<std::uint64_t>());
        if (value.is_number_integer() && !value.is_number_unsigned() &&
            value.get<std::int64_t>() >= std::numeric_limits<int>::min())
            return static_cast<int>(value.get<std::int64_t>());
        refuse(key, "должно быть целым числом");
    }
    bool flag(const char* key) const {
        const Json& value = member(key);
        if (!value.is_boolean()) refuse(key, "должно быть true или false");
        return value.get<bool>();
    }

    [[noreturn]] void refuse(const char* key, const std::string& what) const {
        damaged(fileName_, "значение \"" + pathOf(key) + "\" " + what);
    }
    // Static, so that parseJson can report damage when there is no document to wrap yet.
    [[noreturn]] static void damaged(std::string_view fileName, const std::string& reason) {
        throw DesignFileError("Файл \"" + std::string(fileName) + "\" повреждён: " + reason);
    }

private:
    const Json& member(const char* key) const {
        const auto found = object_.find(key);
        if (found == object_.end()) damaged(fileName_, "нет значения \"" + pathOf(key) + "\"");
        return *found;
    }
    // The top-level object has an empty path, so its own keys are shown without a leading dot.
    std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    const Json& object_;
    std::string path_;
    std::string_view fileName_;
};

[[noreturn]] void notADesignFile(std::string_view fileName) {
    throw DesignFileError("Файл \"" + std::string(fileName) + "\" не является файлом расчёта cablesel");
}

// parse_error derives from Json::exception, so its handler has to come first. Both handlers end in
// a call that raises, so nothing is returned from them.
Json parseJson(std::string_view text, std::string_view fileName) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Text that names the format is a design file gone bad; anything
        // else was never one.
        if (text.find(kDesignFormatName) == std::string_view::npos) notADesignFile(fileName);
        Fields::damaged(fileName, "запись JSON нарушена около байта " + std::to_string(error.byte));
    } catch (const Json::exception&) {
        // A number beyond the range of a double.
        if (text.find(kDesignFormatName) == std::string_view::npos) notADesignFile(fileName);
        Fields::damaged(fileName, "число вне допустимого диапазона");
    }
}

// The format name first: a file of another kind is not "damaged". Then the
// version, before anything else, since a newer version may lay out the rest
// differently.
void checkFormat(const Json& document, std::string_view fileName) {
    if (!document.is_object()) notADesignFile(fileName);
    const auto format = document.find(kFormatKey);
    // The type is tested before get, which would otherwise raise the JSON library's own exception
    // and not a DesignFileError.
    if (format == document.end() || !format->is_string() || format->get<std::string>() != kDesignFormatName)
        notADesignFile(fileName);
    const Fields top(document, "", fileName);
    const auto version = document.find(kFormatVersionKey);
    // Compared in 64 bits and not through Fields::integer, which would call a version beyond the
    // range of int damaged instead of newer. A version that is missing or of another type falls
    // through to the check at the end, which reports it.
    if (version != document.end() && version->is_number_unsigned() &&
        version->get<std::uint64_t>() > static_cast<std::uint64_t>(kDesignFormatVersion)) {
        // The program version only adds a hint to the message, so one that is missing or not text
        // is passed over without an error of its own.
        const auto program = document.find(kProgramVersionKey);
        const std::string savedBy = program != document.end() && program->is_string()
                                        ? " (программа версии " + messageText(program->get<std::string>(), 40) + ")"
                                        : "";
        throw DesignFileError("Файл \"" + std::string(fileName) + "\" сохранён в формате версии " +
                              std::to_string(version->get<std::uint64_t>()) + savedBy +
                              ", а эта версия программы читает формат версии " + std::to_string(kDesignFormatVersion) +
                              ". Откройте его более новой версией программы");
    }
    // With the present constants 1 and 2 pass here, while 0 and negative numbers are refused.
    if (top.integer(kFormatVersionKey) < kCatalogueMethodFormatVersion)
        top.refuse(kFormatVersionKey, "должно быть номером версии формата не меньше 1");
}

// One of the keys of a definition table, as written.
template <typename Definitions>
const auto& byKey(const Fields& fields, const char* key, const Definitions& definitions) {
    const std::string text = fields.text(key);
    std::string keys;
    for (const auto& definition : definitions) {
        // An exact, case-sensitive match. The result refers to the table's own entry, so the table
        // must outlive it.
        if (definition.key == text) return definition;
        // Gathered during the search, so that a miss can list the accepted keys.
        keys += (keys.empty() ? "" : ", ") + std::string(definition.key);
    }
    fields.refuse(key, "должно быть одним из: " + keys);
}

MethodInputs methodFrom(const Fields& method) {
    MethodInputs inputs;
    inputs.method = byKey(method, "name", kCalculationMethods).method;
    inputs.voltageClass = byKey(method, "voltageClass", kVoltageClasses).voltageClass;
    inputs.multiCircuit = method.flag("multiCircuit");
    inputs.windRegionalFactor = method.number("windRegionalFactor");
    inputs.iceRegionalFactor = method.number("iceRegionalFactor");
    inputs.iceWindTemperature = method.number("iceWindTemperature");
    inputs.highestTemperature = method.number("highestTemperature");
    inputs.lowestTemperature = method.number("lowestTemperature");
    return inputs;
}

// Upper-case digits are refused because designChanges compares hashes as text and GLib's checksum
// gives lower case: the same hash in capitals would be reported as a changed catalogue.
bool isSha256Text(const std::string& text) {
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

AnalysisOptions analysisFrom(const Fields& analysis) {
    AnalysisOptions options;
    const Fields stringing = analysis.object("stringing");
    options.stringing.temperatureFrom = stringing.number("temperatureFrom");
    options.stringing.temperatureTo = stringing.number("temperatureTo");
    options.stringing.temperatureStep = stringing.number("temperatureStep");
    options.stringing.returns = stringing.integer("returns");
    options.stringing.rating = stringing.optionalNumber("rating");
    const Fields sagWindow = analysis.object("sagWindow");
    options.sagWindow.clearance = sagWindow.optionalNumber("clearance");
    options.sagWindow.groundRise = sagWindow.number("groundRise");
    options.sagWindow.sagFrom = sagWindow.number("sagFrom");
    options.sagWindow.sagTo = sagWindow.number("sagTo");
    return options;
}

// Optional, and each of its texts too: an older file has none, and an
// older reader passes over it.
TitleBlock titleBlockFrom(const Json& document, std::string_view fileName) {
    TitleBlock block;
    const auto found = document.find(kTitleBlockKey);
    if (found == document.end()) return block;
    const Fields top(document, "", fileName);
    // Optional does not mean unchecked: a title block that is present but is, say, a list is
    // reported as damage.
    const Fields fields = top.object(kTitleBlockKey);
    // contains comes first because text treats a missing key as damage; a field passed over keeps
    // what a new TitleBlock has.
    for (const TitleBlockField& field : kTitleBlockFields)
        if (found->contains(field.key)) block.*field.text = fields.text(field.key);
    return block;
}

DesignResults resultsFrom(const Fields& saved) {
    DesignResults results;
    const Fields values = saved.object("values");
    // Each field of the table must be in the file, so adding one there makes files saved earlier
    // count as damaged unless this loop allows for its absence.
    for (ResultField field : kResultFields)
        results.values[resultFieldIndex(field)] = values.number(std::string(resultFieldName(field)).c_str());
    results.rating = saved.number("rating");
    results.verdict = saved.text("verdict");
    results.noCableFits = saved.flag("noCableFits");
    return results;
}

}  // namespace

std::string designFileText(const DesignRecord& record) {
    const bool catalogueMethod = record.inputs.method.method == CalculationMethod::catalogue;
    Json document = {
        {kFormatKey, kDesignFormatName},
        {kFormatVersionKey, catalogueMethod ? kCatalogueMethodFormatVersion : kDesignFormatVersion},
        {kProgramVersionKey, record.programVersion},
        {"decimalSeparator", record.decimalSeparator},
        {"inputs", inputsJson(record.inputs)},
    };
    // With the catalogue's method the remaining method inputs are not saved either; on reading,
    // parseDesignText leaves them as a new record has them.
    if (!catalogueMethod) document[kMethodKey] = methodJson(record.inputs.method);
    document["analysis"] = analysisJson(record.analysis);
    if (!isEmpty(record.titleBlock)) document[kTitleBlockKey] = titleBlockJson(record.titleBlock);
    document["catalogue"] = {{"fileName", record.catalogue.fileName}, {"sha256", record.catalogue.sha256}};
    document["results"] = resultsJson(record.results);
    try {
        // dump is where the library checks the encoding of strings, so a bad byte in any text of
        // the record surfaces here and not while the document is being built.
        return document.dump(2) + '\n';
    } catch (const Json::type_error&) {
        refuseToWrite("текст не в кодировке UTF-8");
    }
}

DesignRecord parseDesignText(std::string_view text, std::string_view fileName) {
    const Json document = parseJson(text, fileName);
    checkFormat(document, fileName);
    const Fields top(document, "", fileName);

    DesignRecord record;
    record.programVersion = top.text(kProgramVersionKey);
    record.decimalSeparator = top.text("decimalSeparator");
    if (!isUsableDecimalSeparator(record.decimalSeparator))
        top.refuse("decimalSeparator", "не годится как десятичный разделитель");
    const Fields inputs = top.object("inputs");
    // The texts are kept as typed: a span that is not a number is still accepted here, as long as
    // it is a JSON string.
    for (const InputKey& input : kInputKeys) record.inputs.*input.text = inputs.text(input.key);
    // Version 1 knew one method, the catalogue's.
    if (top.integer(kFormatVersionKey) > kCatalogueMethodFormatVersion)
        record.inputs.method = methodFrom(top.object(kMethodKey));
    record.analysis = analysisFrom(top.object("analysis"));
    // Takes the document and not top, because Fields offers no way to ask whether a key exists.
    record.titleBlock = titleBlockFrom(document, fileName);
    const Fields catalogue = top.object("catalogue");
    record.catalogue.fileName = catalogue.text("fileName");
    record.catalogue.sha256 = catalogue.text("sha256");
    if (!isSha256Text(record.catalogue.sha256))
        catalogue.refuse("sha256", "должно состоять из 64 шестнадцатеричных цифр (0-9, a-f)");
    record.results = resultsFrom(top.object("results"));
    return record;
}

}  // namespace cablesel
