#include <gtest/gtest.h>

#include <filesystem>

#include <OrvexSDKKit/platform/security/IdentityStore.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>
#include <OrvexSDKKit/testing/TestCertificates.h>

namespace {

using platform::IdentityStore;
using platform::KeychainStatus;
using testkit::CertificateOptions;
using testkit::TestCertificate;

CertificateOptions client(const std::string& name, bool digitalSignature = true) {
    CertificateOptions options;
    options.commonName = name;
    options.digitalSignature = digitalSignature;
    return options;
}

IdentityStore::Query allSigning(std::optional<std::vector<platform::Data>> issuers = std::nullopt) {
    IdentityStore::Query query;
    query.matchLimit = IdentityStore::MatchLimit::all;
    query.matchIssuers = std::move(issuers);
    query.returnReferences = true;
    query.canSign = true;
    return query;
}

std::vector<std::string> names(const IdentityStore::QueryResult& result) {
    std::vector<std::string> found;
    if (result.references)
        for (const auto& identity : *result.references) found.push_back(*identity->certificate()->commonName());
    return found;
}

class IdentityStoreTest : public ::testing::Test {
protected:
    TestCertificate root = TestCertificate::authority("Client Root");
    TestCertificate intermediate = root.issueAuthority("Client Intermediate");
    TestCertificate otherRoot = TestCertificate::authority("Other Root");
    testkit::ScratchDirectory directory;
    IdentityStore store;
};

TEST_F(IdentityStoreTest, FilesOfTheDirectoryInNameOrderAfterTheOnesInMemory) {
    auto inMemory = root.issue(client("memory"));
    auto pem = root.issue(client("pem"));
    auto keyFirst = root.issue(client("key first"));
    auto bundle = root.issue(client("bundle"));
    auto locked = root.issue(client("locked bundle"));
    auto encrypted = root.issue(client("encrypted key"));
    store.add(inMemory.identity());
    directory.write("a-pem.pem", {pem.pem(), pem.privateKeyPEM()});
    directory.write("b-key-first.key", {keyFirst.privateKeyPEM(), keyFirst.pem()});
    directory.write("c-bundle.p12", {bundle.pkcs12("")});
    directory.write("d-locked.pfx", {locked.pkcs12("bundle password")});
    directory.write("e-encrypted.pem", {encrypted.pem(), encrypted.privateKeyPEM("key passphrase")});
    directory.write("f-certificate-only.crt", {root.issue(client("no key")).pem()});
    directory.write("g-notes.txt",
                    {root.issue(client("ignored")).pem(), root.issue(client("ignored")).privateKeyPEM()});
    directory.write("h-garbage.p12", {platform::Data::fromString("garbage")});
    std::filesystem::create_directories(directory / "i-folder.pem");
    store.setDirectory(directory.path());

    auto withoutPassphrases = store.copyMatching(allSigning());
    EXPECT_EQ(withoutPassphrases.status, KeychainStatus::success);
    EXPECT_EQ(names(withoutPassphrases), (std::vector<std::string>{"memory", "pem", "key first", "bundle"}));

    std::vector<std::filesystem::path> asked;
    store.setPassphraseProvider([&asked](const std::filesystem::path& path) -> std::optional<std::string> {
        asked.push_back(path.filename());
        if (path.filename() == "d-locked.pfx") return "bundle password";
        if (path.filename() == "e-encrypted.pem") return "key passphrase";
        return std::nullopt;
    });
    EXPECT_EQ(names(store.copyMatching(allSigning())),
              (std::vector<std::string>{"memory", "pem", "key first", "bundle", "locked bundle", "encrypted key"}));
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "a-pem.pem"), 0);
}

TEST_F(IdentityStoreTest, QueryOutcomes) {
    EXPECT_EQ(store.copyMatching(allSigning()).status, KeychainStatus::itemNotFound);
    EXPECT_EQ(store.copyMatching(allSigning()).references, std::nullopt);

    store.setDirectory(directory.path());
    EXPECT_EQ(store.copyMatching(allSigning()).status, KeychainStatus::itemNotFound);

    store.setDirectory(directory / "missing");
    store.add(root.issue(client("memory")).identity());
    auto unreadable = store.copyMatching(allSigning());
    EXPECT_EQ(unreadable.status, KeychainStatus::ioError);
    EXPECT_EQ(unreadable.references, std::nullopt);

    store.setDirectory(std::nullopt);
    auto withoutReferences = allSigning();
    withoutReferences.returnReferences = false;
    EXPECT_EQ(store.copyMatching(withoutReferences).status, KeychainStatus::success);
    EXPECT_EQ(store.copyMatching(withoutReferences).references, std::nullopt);
}

TEST_F(IdentityStoreTest, MatchesIssuersSigningAndLimit) {
    store.add(root.issue(client("by root")).identity());
    auto viaIntermediate = intermediate.issue(client("via intermediate"));
    directory.write("chain.pem", {viaIntermediate.pem(), viaIntermediate.privateKeyPEM(), intermediate.pem()});
    store.setDirectory(directory.path());
    store.add(otherRoot.issue(client("by other root")).identity());
    store.add(root.issue(client("cannot sign", false)).identity());

    EXPECT_EQ(names(store.copyMatching(allSigning())),
              (std::vector<std::string>{"by root", "by other root", "via intermediate"}));
    EXPECT_EQ(names(store.copyMatching(allSigning(std::vector<platform::Data>{}))),
              (std::vector<std::string>{"by root", "by other root", "via intermediate"}));
    // The intermediate that came with the identity was issued by the root.
    EXPECT_EQ(names(store.copyMatching(allSigning(std::vector{root.subjectNameDER()}))),
              (std::vector<std::string>{"by root", "via intermediate"}));
    EXPECT_EQ(names(store.copyMatching(allSigning(std::vector{intermediate.subjectNameDER()}))),
              (std::vector<std::string>{"via intermediate"}));
    EXPECT_EQ(
        names(store.copyMatching(allSigning(std::vector{otherRoot.subjectNameDER(), intermediate.subjectNameDER()}))),
        (std::vector<std::string>{"by other root", "via intermediate"}));
    EXPECT_EQ(store.copyMatching(allSigning(std::vector{TestCertificate::authority("Nobody").subjectNameDER()})).status,
              KeychainStatus::itemNotFound);

    auto first = allSigning();
    first.matchLimit = IdentityStore::MatchLimit::one;
    EXPECT_EQ(names(store.copyMatching(first)), (std::vector<std::string>{"by root"}));

    auto anyUse = allSigning();
    anyUse.canSign = std::nullopt;
    EXPECT_EQ(store.copyMatching(anyUse).references->size(), 4u);
}

TEST_F(IdentityStoreTest, IdentitiesAreEqualByCertificateAndKey) {
    auto leaf = root.issue(client("twice"));
    directory.write("one.pem", {leaf.pem(), leaf.privateKeyPEM()});
    directory.write("two.p12", {leaf.pkcs12("")});
    store.setDirectory(directory.path());
    auto found = store.copyMatching(allSigning()).references;
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_NE((*found)[0], (*found)[1]);
    EXPECT_TRUE((*found)[0]->isEqual(*(*found)[1]));
    EXPECT_FALSE((*found)[0]->isEqual(*root.issue(client("twice")).identity()));
}

TEST_F(IdentityStoreTest, PreferredIdentityByName) {
    auto identity = root.issue(client("preferred")).identity();
    EXPECT_EQ(store.preferredIdentity("intranet.test"), nullptr);
    store.setPreferredIdentity("intranet.test", identity);
    EXPECT_EQ(store.preferredIdentity("intranet.test"), identity);
    EXPECT_EQ(store.preferredIdentity("other.test"), nullptr);
    store.setPreferredIdentity("intranet.test", nullptr);
    EXPECT_EQ(store.preferredIdentity("intranet.test"), nullptr);
}

}  // namespace
