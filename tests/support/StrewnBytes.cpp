/*
 * Makes random test content; oneIn and the alphabet's size are divisors, so neither may be zero.
 */
#include "tests/support/StrewnBytes.h"

std::string StrewnBytes(std::mt19937& random, std::size_t length, std::size_t oneIn, std::string_view alphabet)
{
    std::string raw(length, 'a');
    for (char& c : raw)
        if (random() % oneIn == 0)
            c = alphabet[random() % alphabet.size()];
    return raw;
}
