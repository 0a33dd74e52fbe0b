#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/CableType.h"

namespace CLI {
class App;
}

namespace cablesel::cli {

// What `cablesel-cli catalogue` does.
enum class CatalogueAction { show, check, exportCsv, importCsv };

// A catalogue subcommand, read and checked.
struct CatalogueCommand {
    CatalogueAction action = CatalogueAction::show;
    CableType type = CableType::zv1;
    std::filesystem::path source;  // the catalogue file, or (import) the spreadsheet
    std::filesystem::path target;  // the spreadsheet (export) or the catalogue file (import)
    std::string decimalSeparator;
    bool json = false;
};

// The subcommand "catalogue" with show, check, export and import, declared
// on the parser; read() gives the command once the line is parsed, or
// raises UsageError.
class CatalogueOptions {
public:
    CatalogueOptions(CLI::App& app, const std::string& defaultSeparator);
    ~CatalogueOptions();
    CatalogueOptions(const CatalogueOptions&) = delete;
    CatalogueOptions& operator=(const CatalogueOptions&) = delete;

    bool chosen() const;
    CatalogueCommand read() const;

private:
    struct Parsers;
    std::unique_ptr<Parsers> parsers_;
};

}  // namespace cablesel::cli
