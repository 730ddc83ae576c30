#pragma once

// The command-line conventions that both programs share, read one argument at a time: "--help"
// and "-h" (and "/?" on Windows) ask for the help, "--version" for the version, "--" ends the
// options, "-" alone is no option, and an option that takes a value takes it as "--name value"
// or "--name=value". Each program lists its own options and decides what the items mean to it,
// which comes first among them too.

#include "platform/PathSeparator.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

/// Whether "/?" asks for the help: the command prompt's way, where "/" does not begin a path of
/// its own.
inline constexpr bool kSlashQuestionIsHelp = kPathSeparator == '\\';

/// One option of a program's own, by its name.
template <typename Id>
struct CommandLineOption
{
    std::string_view name;   ///< "--strict"
    Id id{};                 ///< what the program calls it
    bool takesValue = false; ///< "--name value" or "--name=value"
};

/// What an argument is by the shared conventions alone, before a program's options are asked.
enum class ArgumentKind
{
    Operand,      ///< no option: after "--", "-" alone, or anything that does not begin with "-"
    EndOfOptions, ///< "--", the first time
    Help,         ///< "--help", "-h", or "/?" on Windows
    Version,      ///< "--version"
    Option,       ///< begins with "-": one of the program's options, or an unknown one
};
ArgumentKind KindOfArgument(std::string_view argument, bool optionsEnded) noexcept;

/// The name of an option as its argument spells it: up to the first "=" ("--wait" of
/// "--wait=5"), the whole argument without one.
std::string_view OptionNameOf(std::string_view argument) noexcept;

/// One item of a command line: an argument, or an option with its value.
template <typename Id>
struct CommandLineItem
{
    enum class Kind
    {
        Operand,      ///< `text` is the argument
        Option,       ///< one of the program's options, `id`; `text` is its value, if it takes one
        Help,         ///< the help was asked for
        Version,      ///< the version was asked for
        Unknown,      ///< an argument that begins with "-" but is no option of the program's: `text`
        MissingValue, ///< `id` takes a value but came last: `text` is its name
    };
    Kind kind = Kind::Operand;
    Id id{};
    std::string text;
};

/// Reads a command line's arguments as items, in order; "--" gives none but makes every later
/// argument an operand. The value of an option that takes one is the argument after it,
/// whatever that is ("--name --" gives the value "--"). Operands and values are moved out of
/// the arguments, so that a list of thousands is held once.
template <typename Id>
class CCommandLineReader
{
public:
    using Item = CommandLineItem<Id>;

    CCommandLineReader(std::span<std::string> args, std::span<const CommandLineOption<Id>> options)
        : m_args(args), m_options(options)
    {}

    /// The next item; none at the end of the arguments.
    std::optional<Item> Next()
    {
        while (m_next < m_args.size())
        {
            std::string& arg = m_args[m_next++];
            Item item;
            switch (KindOfArgument(arg, m_bOptionsEnded))
            {
            case ArgumentKind::EndOfOptions:
                m_bOptionsEnded = true;
                continue;
            case ArgumentKind::Operand:
                item.text = std::move(arg);
                return item;
            case ArgumentKind::Help:
                item.kind = Item::Kind::Help;
                return item;
            case ArgumentKind::Version:
                item.kind = Item::Kind::Version;
                return item;
            case ArgumentKind::Option:
                return OptionItem(arg);
            }
        }
        return std::nullopt;
    }

private:
    const CommandLineOption<Id>* Find(std::string_view name) const
    {
        for (const CommandLineOption<Id>& option : m_options)
        {
            if (option.name == name)
                return &option;
        }
        return nullptr;
    }

    Item OptionItem(std::string& arg)
    {
        Item item;
        item.kind = Item::Kind::Option;
        if (const CommandLineOption<Id>* option = Find(arg))
        {
            item.id = option->id;
            if (!option->takesValue)
                return item;
            if (m_next < m_args.size())
                item.text = std::move(m_args[m_next++]);
            else
            {
                item.kind = Item::Kind::MissingValue;
                item.text = std::move(arg);
            }
            return item;
        }
        // "--name=value" for an option that takes a value; any other "=" makes it unknown.
        const std::string_view name = OptionNameOf(arg);
        if (const CommandLineOption<Id>* option = Find(name); option != nullptr && option->takesValue)
        {
            item.id = option->id;
            item.text = arg.substr(name.size() + 1);
            return item;
        }
        item.kind = Item::Kind::Unknown;
        item.text = std::move(arg);
        return item;
    }

    std::span<std::string> m_args;
    std::span<const CommandLineOption<Id>> m_options;
    std::size_t m_next = 0;
    bool m_bOptionsEnded = false;
};
