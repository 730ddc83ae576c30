// The shared conventions as items, in order, on a small table of options: which arguments are
// operands, which end the options, which ask for the help or the version, and how an option
// finds its value.
#include "cmdline/CommandLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// None is the id expected with items that belong to no table entry: operands, help, version and
// unknown arguments.
enum class Option
{
    None,
    Flag,
    Value,
};
// "--flag" leaves takesValue unset, so "--flag=yes" must come out as unknown, while "--value=" is
// a known option with an empty value.
constexpr CommandLineOption<Option> kOptions[] = {
    {.name = "--flag", .id = Option::Flag},
    {.name = "--value", .id = Option::Value, .takesValue = true},
};

using Kind = CommandLineItem<Option>::Kind;

// An item as the tests expect it. It owns its text, so it stays valid after ItemsOf has returned
// and its arguments are gone.
struct Item
{
    Kind kind;
    Option id;
    std::string text;

    // Compares all three fields; EXPECT_EQ on vectors of items needs it.
    bool operator==(const Item&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The enums
// print as numbers, so Option::Value shows as id 2.
void PrintTo(const Item& item, std::ostream* out)
{
    *out << "{kind " << static_cast<int>(item.kind) << ", id " << static_cast<int>(item.id) << ", '" << item.text
         << "'}";
}

// Takes the arguments by value, so they live as long as the reader that walks over them.
std::vector<Item> ItemsOf(std::vector<std::string> args)
{
    std::vector<Item> items;
    CCommandLineReader<Option> reader(args, kOptions);
    // An empty optional from Next marks the end of the arguments; until then each call gives one
    // item, which may have used up two arguments, as "--value" and "v 1" do.
    while (std::optional<CommandLineItem<Option>> item = reader.Next())
        items.push_back({item->kind, item->id, item->text});
    return items;
}

Item Operand(std::string text)
{
    return {Kind::Operand, Option::None, std::move(text)};
}

// What an item's text holds depends on its kind: an option carries its value, a missing value the
// option's name, an unknown argument itself, and help and version nothing.
TEST(CommandLineReaderTest, GivesEachArgumentItsKind)
{
    const Item help{Kind::Help, Option::None, ""};
    const Item version{Kind::Version, Option::None, ""};
    const Item flag{Kind::Option, Option::Flag, ""};
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        std::vector<Item> items;
    } cases[] = {
        {"operands, a dash alone and an empty one", {"a.rtf", "-", ""}, {Operand("a.rtf"), Operand("-"), Operand("")}},
        {"-- ends the options, and is an operand after that",
         {"--flag", "--", "--help", "--", "-x", "--flag"},
         {flag, Operand("--help"), Operand("--"), Operand("-x"), Operand("--flag")}},
        {"help and version wherever they stand, in order",
         {"a.rtf", "-h", "--version", "--help"},
         {Operand("a.rtf"), help, version, help}},
        {"a value after the name or its =",
         {"--value", "v 1", "--value=v=2", "--value="},
         {{Kind::Option, Option::Value, "v 1"},
          {Kind::Option, Option::Value, "v=2"},
          {Kind::Option, Option::Value, ""}}},
        // The value is the next argument whatever it looks like.
        {"a value that looks like an option",
         {"--value", "--", "--value", "--help", "b.rtf"},
         {{Kind::Option, Option::Value, "--"}, {Kind::Option, Option::Value, "--help"}, Operand("b.rtf")}},
        {"a value missing at the end",
         {"a.rtf", "--value"},
         {Operand("a.rtf"), {Kind::MissingValue, Option::Value, "--value"}}},
        // Only an option that takes a value takes one after "=": the whole argument is unknown.
        {"unknown options, whole",
         {"-x", "--bogus=1", "--flag=yes", "--help=x", "--=x", "--Flag"},
         {{Kind::Unknown, Option::None, "-x"},
          {Kind::Unknown, Option::None, "--bogus=1"},
          {Kind::Unknown, Option::None, "--flag=yes"},
          {Kind::Unknown, Option::None, "--help=x"},
          {Kind::Unknown, Option::None, "--=x"},
          {Kind::Unknown, Option::None, "--Flag"}}},
        {"/? asks for help on Windows, before -- only",
         {"/?", "--", "/?"},
         {kSlashQuestionIsHelp ? help : Operand("/?"), Operand("/?")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Comparing whole vectors checks order and number too, so a value that also came out as an
        // operand would fail here.
        EXPECT_EQ(ItemsOf(c.args), c.items);
    }
}

// The name ends at the first "=", so "--a=b=c" gives "--a"; without one the whole argument is the
// name.
TEST(CommandLineReaderTest, OptionNameIsWhatComesBeforeTheEquals)
{
    EXPECT_EQ(OptionNameOf("--wait=5"), "--wait");
    EXPECT_EQ(OptionNameOf("--a=b=c"), "--a");
    EXPECT_EQ(OptionNameOf("--strict"), "--strict");
    EXPECT_EQ(OptionNameOf("--="), "--");
}
} // namespace
