// The value rules the case reader and the editors share: what a run takes
// as the value of a rate item and of a heat capacity.
#include <gtest/gtest.h>

#include <string>

#include "casedata/value_rules.h"

namespace velkaspor {
namespace {

struct RateCase {
    RateItem item;
    const char* value;
    ValueFault fault;
};

TEST(ValueRules, RateValuesAreTakenAsTheReactionReaderTakesThem) {
    const RateCase cases[] = {
        {RateItem::A, "1.5e10", ValueFault::NONE},
        {RateItem::A, "0", ValueFault::NONE},
        {RateItem::A, "1.0D+3", ValueFault::NONE},
        {RateItem::A, " 2 . 5 ", ValueFault::NONE},  // the reader drops blanks
        {RateItem::A, "-1", ValueFault::NEGATIVE},
        {RateItem::A, "-0.5E-3", ValueFault::NEGATIVE},
        {RateItem::B, "-0.5", ValueFault::NONE},
        {RateItem::EA, "-5000", ValueFault::NONE},  // an apparent activation energy
        {RateItem::Q, "-1.2e5", ValueFault::NONE},
        {RateItem::A, "", ValueFault::NOT_A_NUMBER},
        {RateItem::EA, "<K2", ValueFault::NOT_A_NUMBER},  // only A may name a parameter
        {RateItem::B, "abc", ValueFault::NOT_A_NUMBER},
        {RateItem::Q, "1e400", ValueFault::NOT_A_NUMBER},  // beyond the doubles
        {RateItem::A, "1.5x", ValueFault::TRAILING},
        {RateItem::B, "2/3", ValueFault::TRAILING},
    };
    for (const RateCase& c : cases)
        EXPECT_EQ(rate_value_fault(c.item, c.value), c.fault) << "value \"" << c.value << "\"";
    // A hundred digits are more than the reader reads as one number.
    EXPECT_EQ(rate_value_fault(RateItem::A, std::string(100, '1')), ValueFault::NOT_A_NUMBER);
}

TEST(ValueRules, AHeatCapacityIsANumberOfZeroOrMore) {
    struct Case {
        const char* value;
        ValueFault fault;
        double v;
    };
    const Case cases[] = {
        {"4.18", ValueFault::NONE, 4.18},
        {"0", ValueFault::NONE, 0.0},
        {"-1", ValueFault::NEGATIVE, -1.0},
        {"", ValueFault::NOT_A_NUMBER, 0.0},
        {"1,5", ValueFault::NOT_A_NUMBER, 0.0},
        {"1.5e", ValueFault::NOT_A_NUMBER, 0.0},
    };
    for (const Case& c : cases) {
        double v = 0.0;
        EXPECT_EQ(heat_capacity_fault(c.value, v), c.fault) << "value \"" << c.value << "\"";
        EXPECT_DOUBLE_EQ(v, c.v) << "value \"" << c.value << "\"";
    }
}

TEST(ValueRules, AHeatOfReactionIsAQItemOtherThanZero) {
    const struct {
        const char* line;
        bool heat;
    } cases[] = {
        {"Re1:A=B;A=1,Q=1000", true},
        {"RE1 : A = B ; q = -2.5E3 , A = 1", true},  // blanks and letter case as the reader takes them
        {"Re1:A=B;Q=1,A=<KRATE", true},
        {"Re1:A=B;A=1,Q=0", false},
        {"Re1:A=B;A=1,Q=0.0E+00", false},
        {"Re1:A=B;A=1", false},
        {"!Re1:A=B;A=1,Q=1000", false},  // disabled
        {"Re1:A=B;A=1!Q=1000", false},   // in the comment
        {"Re1:A=B;A=1,EA=5,B=2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(gives_reaction_heat(c.line), c.heat) << c.line;
}

}  // namespace
}  // namespace velkaspor
