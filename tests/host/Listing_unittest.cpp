// The JSON the host writes as it goes: the same document, byte for byte,
// that a JSON library writes from a tree, for containers empty and full,
// escapes and numbers; and records of a few values on one line each.
#include "host/text/JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The string mixes a quote, a backslash, a tab, a control byte and two non-ASCII bytes. With the
// empty and filled containers, it makes the layout and escaping rules of the writer meet the
// library's exactly.
TEST(JsonWriter, WritesWhatALibraryWritesFromATree)
{
    Host::StringOutput out;
    Host::JsonWriter json(out);
    json.BeginObject();
    json.Key("name");
    json.String("P\"1\\\t\x01 \xD0\x9F");
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.Key("none");
    json.BeginObject();
    json.EndObject();
    json.Key("list");
    json.BeginArray();
    json.Integer(-3);
    json.Number(1.6002);
    json.Bool(false);
    json.Null();
    json.BeginObject();
    json.Key("x");
    json.Number(4521800.125);
    json.EndObject();
    json.EndArray();
    json.EndObject();

    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(out.Text());
    // dump(2) adds no final newline, while the writer ends the document with one, hence the
    // appended "\n".
    EXPECT_EQ(tree.dump(2) + "\n", out.Text());
    EXPECT_EQ("P\"1\\\t\x01 \xD0\x9F", tree["name"].get<std::string>());
    EXPECT_EQ(1.6002, tree["list"][1].get<double>());
}

TEST(JsonWriter, AOneLineContainerKeepsAllItHoldsOnItsLine)
{
    Host::StringOutput out;
    Host::JsonWriter json(out);
    json.BeginObject();
    json.Key("observations");
    json.BeginArray();
    // Inside a OneLine object even nested containers stay on that line, with items separated by ",
    // ".
    json.BeginObject(Host::JsonWriter::OneLine);
    json.Key("line");
    json.Integer(12);
    json.Key("lines");
    json.BeginArray();
    json.Integer(1);
    json.Integer(2);
    json.EndArray();
    json.Key("none");
    json.BeginObject();
    json.EndObject();
    json.EndObject();
    json.BeginObject(Host::JsonWriter::OneLine);
    json.EndObject();
    json.EndArray();
    json.EndObject();

    EXPECT_EQ("{\n"
              "  \"observations\": [\n"
              "    {\"line\": 12, \"lines\": [1, 2], \"none\": {}},\n"
              "    {}\n"
              "  ]\n"
              "}\n",
              out.Text());
}

TEST(JsonWriter, NumbersReadBackExactly)
{
    // The values cover repeating fractions, a product of decimals, negative zero, a tiny and a
    // huge value, and the smallest subnormal. Each must parse back equal to what was written.
    for (const double value : {0.1, 1.0 / 3, 0.3048 * 5.25, 123.75833333333334, -0.0, 1e-7, 4521800.0, 1e300, 5e-324}) {
        Host::StringOutput out;
        Host::JsonWriter json(out);
        json.BeginArray();
        json.Number(value);
        json.EndArray();
        EXPECT_EQ(value, nlohmann::json::parse(out.Text())[0].get<double>()) << out.Text();
    }
}

} // namespace
