// Turns a tab-separated data file into a C++ source with one function that
// returns its rows. Usage:
//   tekstgenerator <invoer.tsv> <uitvoer.cpp> <kolommen> <functie> <header>
// Lines that are empty or start with '#' are skipped. Every other line must
// have exactly <kolommen> non-empty fields, and its first field must be unique.
// Texts are copied byte for byte (UTF-8), so the program shows them exactly as
// they stand in the data file.

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int fout(const std::string& bestand, int regel, const std::string& melding)
{
    std::cerr << bestand << ':' << regel << ": " << melding << '\n';
    return 1;
}

std::vector<std::string> splits(const std::string& regel)
{
    std::vector<std::string> velden;
    std::string::size_type begin = 0;
    for (;;) {
        const auto tab = regel.find('\t', begin);
        velden.push_back(regel.substr(begin, tab - begin));
        if (tab == std::string::npos)
            return velden;
        begin = tab + 1;
    }
}

// A C++ string literal; control characters are refused before we get here.
std::string literal(const std::string& tekst)
{
    std::string uit = "\"";
    for (const char c : tekst) {
        if (c == '"' || c == '\\')
            uit += '\\';
        uit += c;
    }
    return uit + '"';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::cerr << "usage: tekstgenerator <invoer.tsv> <uitvoer.cpp> <kolommen> <functie> <header>\n";
        return 2;
    }
    const std::string invoer = argv[1];
    const std::string uitvoer = argv[2];
    const std::size_t kolommen = std::stoul(argv[3]);
    const std::string functie = argv[4];
    const std::string header = argv[5];

    std::ifstream in(invoer, std::ios::binary); // lees-vrij: the build's own text table
    if (!in)
        return fout(invoer, 0, "cannot read");

    std::ostringstream rijen;
    std::set<std::string> sleutels;
    std::size_t aantal = 0;
    std::string regel;
    int nummer = 0;
    while (std::getline(in, regel)) {
        ++nummer;
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        if (regel.empty() || regel.front() == '#')
            continue;
        for (const char c : regel)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fout(invoer, nummer, "control character in a text");
        const std::vector<std::string> velden = splits(regel);
        if (velden.size() != kolommen)
            return fout(invoer, nummer,
                        "expected " + std::to_string(kolommen) + " fields, found " + std::to_string(velden.size()));
        for (const std::string& veld : velden)
            if (veld.empty())
                return fout(invoer, nummer, "empty field");
        if (!sleutels.insert(velden.front()).second)
            return fout(invoer, nummer, "duplicate key " + velden.front());
        rijen << "        {";
        for (std::size_t i = 0; i < velden.size(); ++i)
            rijen << (i ? ", " : "") << literal(velden[i]);
        rijen << "},\n";
        ++aantal;
    }
    if (aantal == 0)
        return fout(invoer, nummer, "no rows");

    std::ostringstream code;
    const std::string naam = invoer.substr(invoer.find_last_of('/') + 1);
    code << "// Generated from " << naam << " by tekstgenerator; edit the data file, not this one.\n"
         << "#include \"" << header << "\"\n\n"
         << "std::span<const std::array<const char*, " << kolommen << ">> " << functie << "()\n"
         << "{\n"
         << "    static constexpr std::array<const char*, " << kolommen << "> rijen[] = {\n"
         << rijen.str() << "    };\n"
         << "    return rijen;\n"
         << "}\n";

    std::ofstream uit(uitvoer, std::ios::binary | std::ios::trunc); // schrijf-vrij: the build's own output
    uit << code.str();
    if (!uit)
        return fout(uitvoer, 0, "cannot write");
    return 0;
}
