// The committed reference is the one the catalogue generates; its examples are
// the catalogue's sample calls, which the catalogue test runs through the
// engine.
#include "registry/reference.hpp"
#include "registry/registry.hpp"
#include "registry/sql_script.hpp"
#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace velmo;

TEST(CatalogueReference, CommittedReferenceMatchesTheCatalogue) {
    std::filesystem::path committed = std::filesystem::path(engine::committed_sql_dir()) / ".." / "docs" / "reference.md";
    ASSERT_TRUE(std::filesystem::exists(committed)) << "docs/reference.md is not committed; run the update_sql target";
    EXPECT_EQ(engine::read_file(committed.string()), generate_reference())
        << "docs/reference.md differs from the catalogue; run the update_sql target";
}

// Every function is described, and its argument names match its arguments.
TEST(CatalogueReference, EveryRowIsDescribed) {
    for (const Family* family : catalogue()) {
        for (const Entry& e : family->entries) {
            SCOPED_TRACE(e.entry_point);
            EXPECT_TRUE(e.options.doc && *e.options.doc) << "no .doc";
            std::size_t arity = e.args.size() - (e.passing == Passing::BlobParameter ? 1 : 0);
            std::size_t names = 0;
            if (e.options.params && *e.options.params) {
                names = 1;
                for (const char* p = e.options.params; *p; ++p) names += *p == ',';
            }
            EXPECT_EQ(names, arity) << ".params = \"" << (e.options.params ? e.options.params : "") << "\"";
        }
    }
}

namespace {

// "new record size of … bytes is too big": every part between the ellipses
// is in the message.
bool message_has(const std::string& message, std::string_view parts) {
    while (!parts.empty()) {
        std::size_t cut = parts.find("…");
        std::string_view part = parts.substr(0, cut);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        if (!part.empty() && message.find(part) == std::string::npos) return false;
        parts = cut == std::string_view::npos ? std::string_view() : parts.substr(cut + std::string_view("…").size());
    }
    return true;
}

void expect_demonstration(engine::Database& db, const char* call, const char* answer) {
    if (!call) return;
    SCOPED_TRACE(call);
    if (std::string_view(call).starts_with("CREATE")) {
        try {
            db.execute(call);
            EXPECT_EQ(answer, nullptr) << "succeeded, but the reference says it fails";
            db.execute("DROP VIEW velmo_surprise");
        } catch (const engine::EngineError& error) {
            ASSERT_NE(answer, nullptr) << error.what();
            EXPECT_TRUE(message_has(error.what(), answer)) << error.what();
        }
        return;
    }
    try {
        EXPECT_EQ(db.scalar(std::string("SELECT ") + call + " FROM rdb$database").render(), answer);
    } catch (const engine::EngineError& error) {
        ADD_FAILURE() << error.what();
    }
}

}  // namespace

// Every surprise shows what the reference says, and its better way works.
TEST(CatalogueReference, SurprisesShowWhatTheReferenceSays) {
    engine::Database& db = engine::shared_database();
    for (const Surprise& s : surprises()) {
        if (s.needs_full_capacity && engine::package_capacity() < static_cast<std::size_t>(FULL_CAPACITY)) continue;
        SCOPED_TRACE(s.functions);
        ASSERT_NE(s.call, nullptr);
        expect_demonstration(db, s.call, s.shows);
        expect_demonstration(db, s.better_call, s.better_shows);
    }
}

// Every character-set recipe gives what the reference says in a UTF8
// database over a UTF8 connection.
TEST(CatalogueReference, RecipesWorkInAUtf8Database) {
    engine::Database db = engine::Database::create(engine::scratch_dir() + "/reference_recipes_utf8.fdb", "UTF8", "UTF8");
    db.run_script(engine::read_file(engine::generated_sql_dir() + "/velmo.sql"));
    for (const Recipe& r : recipes()) {
        if (!r.call) continue;
        SCOPED_TRACE(r.call);
        try {
            EXPECT_EQ(db.scalar(std::string("SELECT ") + r.call + " FROM rdb$database").render(), r.shows);
        } catch (const engine::EngineError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// Each recipe is pointed to from the heading it names.
TEST(CatalogueReference, EveryRecipeIsPointedToFromItsFunctions) {
    const std::string reference = generate_reference();
    for (const Recipe& r : recipes())
        EXPECT_NE(reference.find("Character sets: see [" + std::string(r.title) + "]"), std::string::npos)
            << r.title << ": no subject or family is titled \"" << r.near << "\"";
}

namespace {

struct ShownExample {
    std::string call;    // as the reader copies it
    std::string answer;  // as the reader sees it
    bool null = false;
};

// Every "Example: `call` → `answer`" (or "→ NULL") line of a reference text.
std::vector<ShownExample> shown_examples(const std::string& reference) {
    std::vector<ShownExample> examples;
    const std::string start = "\nExample: `", arrow = "` → ";
    for (std::size_t at = reference.find(start); at != std::string::npos; at = reference.find(start, at + 1)) {
        std::size_t end = reference.find('\n', at + 1);
        std::string line = reference.substr(at + start.size(), end - at - start.size());
        std::size_t cut = line.rfind(arrow);
        if (cut == std::string::npos) continue;
        ShownExample e{line.substr(0, cut), line.substr(cut + arrow.size())};
        e.null = e.answer == "NULL";
        if (!e.null && e.answer.size() >= 2 && e.answer.front() == '`' && e.answer.back() == '`')
            e.answer = e.answer.substr(1, e.answer.size() - 2);
        // A control character's picture (U+2400 to U+241F, ␍ for CR) is read
        // as the character.
        for (std::size_t p = e.answer.find("\xE2\x90"); p != std::string::npos; p = e.answer.find("\xE2\x90", p + 1))
            if (p + 2 < e.answer.size() && static_cast<unsigned char>(e.answer[p + 2]) >= 0x80 &&
                static_cast<unsigned char>(e.answer[p + 2]) <= 0x9F)
                e.answer.replace(p, 3, 1, static_cast<char>(e.answer[p + 2] - 0x80));
        examples.push_back(e);
    }
    return examples;
}

}  // namespace

// The examples as a reader meets them: the call copied from the text into a
// UTF8 connection gives the answer shown, in every character set the
// functions use (Windows-1251 shown as Cyrillic, Latin-1 as Latin letters).
// The engine transliterates the result; the reference's own rendering plays
// no part, so regenerating the committed reference cannot hide a wrong one.
TEST(CatalogueReference, ExamplesGiveWhatTheReferenceShowsOverAUtf8Connection) {
    engine::Database db =
        engine::Database::create(engine::scratch_dir() + "/reference_examples_utf8.fdb", "UTF8", "UTF8");
    db.run_script(engine::read_file(engine::generated_sql_dir() + "/velmo.sql"));
    db.run_script(engine::read_file(engine::generated_sql_dir() + "/" + TWIN_SCRIPT));
    const std::filesystem::path committed =
        std::filesystem::path(engine::committed_sql_dir()) / ".." / "docs" / "reference.md";
    const std::pair<const char*, std::string> references[] = {{"docs/reference.md", engine::read_file(committed)},
                                                              {"the generated reference", generate_reference()}};
    for (const auto& [name, reference] : references) {
        const std::vector<ShownExample> examples = shown_examples(reference);
        EXPECT_GT(examples.size(), 300u) << name;
        int cyrillic = 0;
        for (const ShownExample& e : examples) {
            SCOPED_TRACE(std::string(name) + ": " + e.call);
            try {
                engine::Value v = db.scalar("SELECT " + e.call + " FROM rdb$database");
                EXPECT_EQ(v.render(), e.null ? "<null>" : e.answer);
            } catch (const engine::EngineError& error) {
                ADD_FAILURE() << error.what();
            }
            cyrillic += e.answer.find("Ж") != std::string::npos || e.answer.find("ж") != std::string::npos;
        }
        // The Windows-1251 case examples are among them.
        EXPECT_GE(cyrillic, 2) << name;
    }
}
