/*
 * Checks a cipher category: an ordered list of shared cipher objects, with a second list that
 * holds the defaults it was built with. Inserting, removing and replacing change the first list
 * only, and a reset brings the defaults back and sets each cipher on or off by whether it is
 * secure. The last test covers indexes outside the list, which end the process.
 */
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherCategory.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

VXSSHCipherPtr cipher(const std::string& identifier, bool secure) {
    return platform::create<VXSSHCipher>(identifier, identifier + " name", secure, false);
}

std::vector<std::string> identifiers(const VXSSHCipherCategory& category) {
    std::vector<std::string> result;
    for (const auto& c : category.ciphers()) result.push_back(c->identifier());
    return result;
}

class SSHCipherCategory : public testing::Test {
protected:
    // a and c are secure and b is not, so two of the three start enabled. They must stand before
    // category, which takes them when it is built.
    VXSSHCipherPtr a = cipher("a", true), b = cipher("b", false), c = cipher("c", true);
    VXSSHCipherCategoryPtr category = platform::create<VXSSHCipherCategory>("kex", "Key exchange",
                                                                            std::vector<VXSSHCipherPtr>{a, b, c});
};

TEST(VXSSHCipher, IsOnExactlyWhenSecure) {
    EXPECT_TRUE(cipher("x", true)->enabled());
    EXPECT_FALSE(cipher("y", false)->enabled());
    auto plain = platform::create<VXSSHCipher>();
    EXPECT_EQ(plain->identifier(), "");
    EXPECT_FALSE(plain->enabled() || plain->secure() || plain->supportedByOrvexServer());
}

TEST_F(SSHCipherCategory, CountsTheEnabledCiphers) {
    EXPECT_EQ(category->numberOfEnabledCiphers(), 2u);
    b->setEnabled(true);
    EXPECT_EQ(category->numberOfEnabledCiphers(), 3u);
    category->removeCipher(0);
    EXPECT_EQ(category->numberOfEnabledCiphers(), 2u);
}

TEST_F(SSHCipherCategory, ResetBringsBackTheDefaultsWithTheSecureOnesOn) {
    b->setEnabled(true);
    // From here the list goes from a b c to a b, then c a b, then c b, and finally c b d.
    category->removeCipher(2);
    category->insertCipher(c, 0);
    category->removeCipher(1);
    category->insertCipher(cipher("d", true), 2);
    EXPECT_EQ(identifiers(*category), (std::vector<std::string>{"c", "b", "d"}));
    category->resetToDefaults();
    EXPECT_EQ(identifiers(*category), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(c->enabled());
}

TEST_F(SSHCipherCategory, InsertAtTheCountAppendsAndTheDefaultsStayAsBuilt) {
    auto d = cipher("d", false);
    // Inserting accepts 0 up to the count, here 3, while reading and removing stop at the count
    // minus one.
    category->insertCipher(d, 3);
    EXPECT_EQ(identifiers(*category), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(category->cipher(3), d);
    category->setCiphers({c});
    EXPECT_EQ(category->cipherDefaults(), (std::vector<VXSSHCipherPtr>{a, b, c}));
    // The ciphers are shared: a change through one list shows in the other.
    category->cipher(0)->setEnabled(false);
    EXPECT_FALSE(category->cipherDefaults()[2]->enabled());
}

TEST(VXSSHCipherCategory, AnEmptyCategoryStaysEmptyAfterAReset) {
    auto empty = platform::create<VXSSHCipherCategory>();
    // The category was built without defaults, so the reset drops the inserted cipher.
    empty->insertCipher(cipher("x", true), 0);
    empty->resetToDefaults();
    EXPECT_TRUE(empty->ciphers().empty());
    EXPECT_EQ(empty->numberOfEnabledCiphers(), 0u);
}

using SSHCipherCategoryDeathTest = SSHCipherCategory;

TEST_F(SSHCipherCategoryDeathTest, AnIndexOutsideTheListStopsTheProgram) {
    // EXPECT_DEATH runs each statement in a child process, so the category still has three ciphers
    // for the next check.
    EXPECT_DEATH(category->cipher(3), "VXSSHCipherCategory.cipherAt: index 3 is out of range for 3 ciphers");
    EXPECT_DEATH(category->cipher(-1), "cipherAt: index -1 is out of range");
    EXPECT_DEATH(category->removeCipher(3), "removeCipher: index 3 is out of range");
    EXPECT_DEATH(category->insertCipher(cipher("x", true), 4), "insertCipher: index 4 is out of range");
    EXPECT_DEATH(platform::create<VXSSHCipherCategory>()->removeCipher(0),
                 "removeCipher: index 0 is out of range for 0");
}

}  // namespace
