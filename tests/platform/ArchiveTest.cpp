/*
 * Checks the archive text format and its coders both ways: encoded values must survive being
 * written and read back, and bad input must raise an error that names the file and the place.
 * ArchiveText::read turns text into a tree of values, and ArchiveDecoder builds objects from that
 * tree when asked for a key. The failure tests split along the same line, with syntax faults
 * expected from read and faults of type, class, reference or view structure expected from
 * decodeObject. Each of the two failure tables feeds one shared test body, so a new case is
 * normally just a new row. The last tests decode whole views and compare them with what code would
 * set up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveEncoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/RaisedError.h>

using namespace platform;

namespace {

// Parses the text and wraps the resulting tree in a decoder, giving both steps the same file name
// so that errors from either can be matched against "Test.interface". Externals are objects the
// text may refer to as @name without defining them. Syntax errors are raised here, before a
// decoder exists.
ArchiveDecoder decoderFor(const std::string& text, ArchiveDecoder::Externals externals = {}) {
    return ArchiveDecoder(ArchiveText::read(text, "Test.interface"), "Test.interface", std::move(externals));
}

}  // namespace

TEST(ArchiveCoder, ValuesRoundTripThroughTheTextForm) {
    // The second argument is the identifier that the "same" reference names further down.
    ArchiveEncoder child("View", "child");
    child.encode("frame", Rect{1, 2, 3, 4});
    ArchiveEncoder root;
    root.encode("count", std::int64_t{-42});
    // 0.1 has no exact binary form, so the exact comparison below holds only if the text carries
    // enough digits to restore the same double.
    root.encode("ratio", 0.1);
    root.encode("on", true);
    // Mixes quotes, a newline, a tab, a backslash, a control byte and non-ASCII letters, so both
    // escaping and UTF-8 have to survive.
    root.encode("title", "Line \"one\"\n\ttab \\ \x01 äö");
    root.encode("frame", Rect{-0.5, 1e-3, 1e6, 7});
    root.encode("tint", *Color::sRGB(0.25, 0.5, 0.75, 0.5));
    root.encode("label", *Color::label());
    root.encode("font", Font("Helvetica-Bold", 12.5));
    root.encodeImageNamed("icon", Image::standardStatusNone);
    root.encodeObject("view", child);
    root.encodeReference("same", "child");
    // The empty string in the middle must come back as an element of its own, not be dropped.
    root.encodeStrings("items", {"a", "", "c"});

    const std::string text = root.text();
    auto read = ArchiveText::read(text, "RoundTrip.interface");
    // Two separate guarantees: the tree read back equals the one encoded, so nothing was lost, and
    // writing that tree again gives identical text, so saving an unchanged archive leaves it
    // unchanged.
    EXPECT_EQ(*read, *root.archive()) << text;
    EXPECT_EQ(ArchiveText::write(*read), text);

    ArchiveDecoder decoder(read, "RoundTrip.interface");
    EXPECT_EQ(decoder.decode<std::int64_t>("count"), -42);
    EXPECT_EQ(decoder.decode<double>("ratio"), 0.1);
    EXPECT_TRUE(decoder.decode<bool>("on"));
    EXPECT_EQ(decoder.decode<std::string>("title"), "Line \"one\"\n\ttab \\ \x01 äö");
    EXPECT_EQ(decoder.decode<Rect>("frame"), (Rect{-0.5, 1e-3, 1e6, 7}));
    // The custom colour and the font are compared by value. The system colour and the named image
    // are compared by pointer, so decoding them must yield the same shared object that code gets.
    EXPECT_TRUE(decoder.decode<ColorPtr>("tint")->isEqual(*Color::sRGB(0.25, 0.5, 0.75, 0.5)));
    EXPECT_EQ(decoder.decode<ColorPtr>("label"), Color::label());
    EXPECT_TRUE(decoder.decode<FontPtr>("font")->isEqual(Font("Helvetica-Bold", 12.5)));
    EXPECT_EQ(decoder.decode<ImagePtr>("icon"), Image::named(Image::standardStatusNone));
    auto view = decoder.decodeObject<View>("view");
    EXPECT_EQ(view->frame(), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(decoder.decodeObject<View>("same"), view) << "a reference reaches the one object made";
    EXPECT_EQ(decoder.decodeStrings("items"), (std::vector<std::string>{"a", "", "c"}));
}

TEST(ArchiveCoder, ReferencesMakeAnObjectDefinedLaterOnce) {
    // The reference stands before the definition. Decoding "first" has to find View #later further
    // down and build it; decoding "second" must then return that object instead of building
    // another, which leaves one entry in decodedObjects.
    auto decoder = decoderFor(R"(orvex-archive 1
first = @later
second = View #later { frame = rect(0, 0, 5, 5) }
)");
    auto first = decoder.decodeObject<View>("first");
    EXPECT_EQ(decoder.decodeObject<View>("second"), first);
    EXPECT_EQ(decoder.decodedObjects().size(), 1u);
}

TEST(ArchiveCoder, ExternalObjectsAnswerTheirNames) {
    auto owner = std::make_shared<Object>();
    // Nothing in the text defines owner. The name is resolved from the externals map, and the
    // caller gets back the same object it put in.
    auto decoder = decoderFor("orvex-archive 1\nwho = @owner\n", {{"owner", owner}});
    EXPECT_EQ(decoder.decodeObject("who"), owner);
}

TEST(ArchiveCoder, OptionalFormsGiveNothingForAbsentKeys) {
    // A header alone is a valid archive. The absent key gives an empty optional, a null pointer or
    // an empty list here, whereas plain decodeObject raises valueNotFound for it, as the
    // missingKey row shows.
    auto decoder = decoderFor("orvex-archive 1\n");
    EXPECT_FALSE(decoder.decodeIfPresent<double>("x"));
    EXPECT_EQ(decoder.decodeObjectIfPresent<View>("x"), nullptr);
    EXPECT_TRUE(decoder.decodeObjects<View>("x").empty());
}

namespace {

// One row of the decoding table: text that parses but whose "view" key cannot be decoded, and what
// the error must say. The rows fill the fields by position, so reordering the fields means
// reordering every row.
struct DecodeFailure {
    std::string label;
    std::string text;
    // valueNotFound when the key is absent; the rows whose key is present but unusable expect
    // readCorrupt.
    std::int64_t code;
    // What the description must contain besides the file's name.
    std::string keyPath;
    // A fragment of the message, so the wording around it may change without touching the row.
    std::string problem;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const DecodeFailure& failure, std::ostream* out) { *out << failure.label; }

class ArchiveDecodeFailure : public testing::TestWithParam<DecodeFailure> {};

}  // namespace

TEST_P(ArchiveDecodeFailure, NamesTheFileAndTheKey) {
    const auto& failure = GetParam();
    // Parsing and decoding both run inside the lambda because objects are built only when
    // decodeObject asks for them.
    auto error = testkit::errorRaisedBy([&] {
        auto decoder = decoderFor(failure.text);
        decoder.decodeObject<View>("view");
    });
    // Must be an ASSERT: the lines below dereference error.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "NSCocoaErrorDomain");
    EXPECT_EQ(error->code(), failure.code);
    const std::string description = error->localizedDescription();
    // rfind with position 0 can match only at the start, so a result of 0 means the description
    // begins with the file name.
    EXPECT_EQ(description.rfind("Test.interface", 0), 0u) << description;
    // A substring match: a row that gives view.subviews also accepts a longer path such as
    // view.subviews[1]. Rows that care about the element spell out its index.
    EXPECT_NE(description.find(failure.keyPath), std::string::npos) << description;
    EXPECT_NE(description.find(failure.problem), std::string::npos) << description;
    EXPECT_EQ(error->stringValue("NSFilePath"), "Test.interface");
}

// Paths grow by a dot for each key and by [index] for each array element, as in
// view.tabViewItems[0].view. In cycleThroughConstructors, #a needs #b as its target and #b needs
// #a, which is still being made, so the fault appears at view.target.target. In viewInTwoViews, #s
// is already a subview of the first view when the second lists @s. maskOutOfRange uses 64, the
// first value past the accepted 0 to 63. The label becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveDecodeFailure,
    testing::Values(
        DecodeFailure{"missingKey", "orvex-archive 1\nother = 1\n", ArchiveError::valueNotFound, "view",
                      "no value for the key"},
        DecodeFailure{"wrongType", "orvex-archive 1\nview = View { frame = \"wide\" }\n", ArchiveError::readCorrupt,
                      "view.frame", "expected a rectangle, found a string"},
        DecodeFailure{"wrongClass", "orvex-archive 1\nview = TableColumn { identifier = \"c\" }\n",
                      ArchiveError::readCorrupt, "view", "an object of class TableColumn is not of the class"},
        DecodeFailure{"unknownClass", "orvex-archive 1\nview = NoSuchView { }\n", ArchiveError::readCorrupt, "view",
                      "no class is named \"NoSuchView\""},
        DecodeFailure{"unknownReference", "orvex-archive 1\nview = @nobody\n", ArchiveError::readCorrupt, "view",
                      "@nobody names no object"},
        DecodeFailure{"cycleThroughConstructors",
                      "orvex-archive 1\nview = TextField #a { target = TextField #b { target = @a } }\n",
                      ArchiveError::readCorrupt, "view.target.target", "refers back to itself"},
        DecodeFailure{"viewHoldingItself", "orvex-archive 1\nview = View #a { subviews = [@a] }\n",
                      ArchiveError::readCorrupt, "view.subviews", "cannot hold itself"},
        DecodeFailure{"viewHoldingItsHolder",
                      "orvex-archive 1\nview = View #a { subviews = [View { subviews = [@a] }] }\n",
                      ArchiveError::readCorrupt, "view.subviews", "cannot hold itself"},
        DecodeFailure{"viewInTwoViews",
                      "orvex-archive 1\nview = View { subviews = [View #s { }, View { subviews = [@s] }] }\n",
                      ArchiveError::readCorrupt, "view.subviews", "subview of two views"},
        DecodeFailure{"fractionalInteger", "orvex-archive 1\nview = View { autoresizingMask = 1.5 }\n",
                      ArchiveError::readCorrupt, "view.autoresizingMask", "whole number"},
        DecodeFailure{"maskOutOfRange", "orvex-archive 1\nview = View { autoresizingMask = 64 }\n",
                      ArchiveError::readCorrupt, "view.autoresizingMask", "0 to 63"},
        DecodeFailure{"enumOutOfRange", "orvex-archive 1\nview = Button { buttonType = 10 }\n",
                      ArchiveError::readCorrupt, "view.buttonType", "raw value 10"},
        DecodeFailure{"unknownSystemColor", "orvex-archive 1\nview = TextField { textColor = color(\"plaid\") }\n",
                      ArchiveError::readCorrupt, "view.textColor", "no system colour is named \"plaid\""},
        DecodeFailure{"unknownImage", "orvex-archive 1\nview = Button { image = image(\"NoSuchImage\") }\n",
                      ArchiveError::readCorrupt, "view.image", "no image is named"},
        DecodeFailure{"subviewNotAView", "orvex-archive 1\nview = View { subviews = [1] }\n", ArchiveError::readCorrupt,
                      "view.subviews[0]", "expected an object, found a number"},
        DecodeFailure{"layoutNotALayout",
                      "orvex-archive 1\nview = CollectionView { collectionViewLayout = View { } }\n",
                      ArchiveError::readCorrupt, "view.collectionViewLayout",
                      "an object of class View is not of the class the key needs"},
        DecodeFailure{"layoutMeasureNotANumber",
                      "orvex-archive 1\nview = CollectionView { collectionViewLayout = CollectionViewFlowLayout { "
                      "itemWidth = \"wide\" } }\n",
                      ArchiveError::readCorrupt, "view.collectionViewLayout.itemWidth",
                      "expected a number, found a string"},
        DecodeFailure{"itemViewNotAView",
                      "orvex-archive 1\nview = CollectionViewItem { view = TableColumn { identifier = \"c\" } }\n",
                      ArchiveError::readCorrupt, "view.view",
                      "an object of class TableColumn is not of the class the key needs"},
        DecodeFailure{"itemTextFieldNotAField", "orvex-archive 1\nview = CollectionViewItem { textField = View { } }\n",
                      ArchiveError::readCorrupt, "view.textField",
                      "an object of class View is not of the class the key needs"},
        DecodeFailure{"tabItemNotAnItem", "orvex-archive 1\nview = TabView { tabViewItems = [View { }] }\n",
                      ArchiveError::readCorrupt, "view.tabViewItems[0]",
                      "an object of class View is not of the class the key needs"},
        DecodeFailure{"tabItemsNotAnArray", "orvex-archive 1\nview = TabView { tabViewItems = TabViewItem { } }\n",
                      ArchiveError::readCorrupt, "view.tabViewItems", "expected an array of objects, found an object"},
        DecodeFailure{"tabItemListedTwice",
                      "orvex-archive 1\nview = TabView { tabViewItems = [TabViewItem #t { }, @t] }\n",
                      ArchiveError::readCorrupt, "view.tabViewItems", "an item is listed twice"},
        DecodeFailure{"tabItemShowingItsTabView",
                      "orvex-archive 1\nview = TabView #tabs { tabViewItems = [TabViewItem { view = @tabs }] }\n",
                      ArchiveError::readCorrupt, "view.tabViewItems",
                      "an item's view is the tab view, holds it or is held by another view"},
        DecodeFailure{"tabItemViewInAnotherView",
                      "orvex-archive 1\nview = View { subviews = [View { subviews = [View #v { }] }, "
                      "TabView { tabViewItems = [TabViewItem { view = @v }] }] }\n",
                      ArchiveError::readCorrupt, "view.subviews[1].tabViewItems",
                      "an item's view is the tab view, holds it or is held by another view"},
        DecodeFailure{"tabItemViewNotAView",
                      "orvex-archive 1\nview = TabView { tabViewItems = [TabViewItem { view = 3 }] }\n",
                      ArchiveError::readCorrupt, "view.tabViewItems[0].view", "expected an object, found a number"},
        DecodeFailure{"tabItemIdentifierNotAString", "orvex-archive 1\nview = TabViewItem { identifier = 3 }\n",
                      ArchiveError::readCorrupt, "view.identifier", "expected a string, found a number"},
        DecodeFailure{"progressStyleOutOfRange", "orvex-archive 1\nview = ProgressIndicator { style = 2 }\n",
                      ArchiveError::readCorrupt, "view.style", "no case has the raw value 2"},
        DecodeFailure{"progressFlagNotABoolean",
                      "orvex-archive 1\nview = ProgressIndicator { displayedWhenStopped = \"no\" }\n",
                      ArchiveError::readCorrupt, "view.displayedWhenStopped", "expected a Boolean, found a string"},
        DecodeFailure{"headerTableNotATable", "orvex-archive 1\nview = TableHeaderView { tableView = View { } }\n",
                      ArchiveError::readCorrupt, "view.tableView",
                      "an object of class View is not of the class the key needs"},
        DecodeFailure{"windowFrameNotARectangle", "orvex-archive 1\nview = Window { frame = 3 }\n",
                      ArchiveError::readCorrupt, "view.frame", "expected a rectangle, found a number"},
        DecodeFailure{"windowContentNotAView",
                      "orvex-archive 1\nview = Window { contentView = TableColumn { identifier = \"c\" } }\n",
                      ArchiveError::readCorrupt, "view.contentView",
                      "an object of class TableColumn is not of the class the key needs"},
        DecodeFailure{"windowContentInAnotherView",
                      "orvex-archive 1\nview = View { subviews = [View { subviews = [View #inner { }] }, "
                      "Button { target = Window { contentView = @inner } }] }\n",
                      ArchiveError::readCorrupt, "view.subviews[1].target.contentView",
                      "the content view is the subview of another view"}),
    testkit::NamedBy<&DecodeFailure::label>());

TEST(ArchiveCoder, AChainOfReferencesDeeperThanTheLimitIsRefused) {
    // Decoding starts at #o0 and follows target after target, so depth comes from references
    // alone. In the text each object sits at the top level, one brace deep, which keeps the
    // parser's own nesting limit out of play.
    std::string text = "orvex-archive 1\nview = @o0\n";
    // Index 0 adds "x0 = TextField #o0 { target = @o1 }" and index 299 points at @o300, giving a
    // chain far longer than the 128 levels allowed.
    for (int index = 0; index < 300; ++index)
        text += "x" + std::to_string(index) + " = TextField #o" + std::to_string(index) + " { target = @o" +
                std::to_string(index + 1) + " }\n";
    // Defines the last target, so the chain is complete and the error cannot come from an unknown
    // reference.
    text += "end = View #o300 { }\n";
    auto error = testkit::errorRaisedBy([&] { decoderFor(text).decodeObject<View>("view"); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->localizedDescription().find("deeper than 128 levels"), std::string::npos)
        << error->localizedDescription();
}

namespace {

// One row of the syntax table. It needs no code field because the test body expects readCorrupt
// for all rows.
struct TextFailure {
    std::string label;
    std::string text;
    std::string expected;
};

void PrintTo(const TextFailure& failure, std::ostream* out) { *out << failure.label; }

class ArchiveTextFailure : public testing::TestWithParam<TextFailure> {};

}  // namespace

TEST_P(ArchiveTextFailure, NamesTheFileTheLineAndTheKey) {
    const auto& failure = GetParam();
    // Calls read alone: these texts must be refused before any decoder or object is involved.
    auto error = testkit::errorRaisedBy([&] { ArchiveText::read(failure.text, "Hostile.interface"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "NSCocoaErrorDomain");
    EXPECT_EQ(error->code(), ArchiveError::readCorrupt);
    // The colon belongs to the check, since a syntax error goes on with the line number, as in
    // "Hostile.interface:3:".
    EXPECT_EQ(error->localizedDescription().rfind("Hostile.interface:", 0), 0u) << error->localizedDescription();
    EXPECT_NE(error->localizedDescription().find(failure.expected), std::string::npos) << error->localizedDescription();
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveTextFailure,
    testing::Values(TextFailure{"noHeader", "view = View { }\n", "does not start with"},
                    TextFailure{"truncatedObject", "orvex-archive 1\nview = View {\n    frame = rect(0, 0,",
                                "Hostile.interface:3: view.frame: the file ends inside a number"},
                    TextFailure{"truncatedBeforeBrace", "orvex-archive 1\nview = View {\n  hidden = true\n",
                                "view: the file ends before '}'"},
                    TextFailure{"truncatedString", "orvex-archive 1\ntitle = \"open", "title: the file ends inside"},
                    TextFailure{"duplicateKey", "orvex-archive 1\na = 1\na = 2\n", "a: the key appears twice"},
                    TextFailure{"duplicateIdentifier", "orvex-archive 1\na = View #x { }\nb = View #x { }\n",
                                "names two objects"},
                    TextFailure{"ownerAsIdentifier", "orvex-archive 1\na = View #owner { }\n", "file's owner"},
                    TextFailure{"hugeNumber", "orvex-archive 1\na = 1e999\n", "a: the number is out of range"},
                    TextFailure{"invalidUTF8", "orvex-archive 1\na = \"\xC3\x28\"\n", "not UTF-8"},
                    TextFailure{"surrogateEscape", "orvex-archive 1\na = \"\\u{D800}\"\n", "names no character"},
                    TextFailure{"unknownForm", "orvex-archive 1\na = point(1, 2)\n", "unknown value form"},
                    TextFailure{"arrayWithoutComma", "orvex-archive 1\na = [1 2]\n", "a: expected ',' or ']'"}),
    testkit::NamedBy<&TextFailure::label>());

TEST(ArchiveText, NestingDeeperThanTheLimitIsRefusedWithoutExhaustingTheStack) {
    std::string text = "orvex-archive 1\nview = ";
    // The brackets are never closed, so the parser has to give up on the way down. Stopping at 64
    // levels keeps its depth bounded however long the input is. Each bracket is the first element
    // of the one around it, hence the path view[0][0] and so on.
    for (int level = 0; level < 100000; ++level) text += "[";
    auto error = testkit::errorRaisedBy([&] { ArchiveText::read(text, "Deep.interface"); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->localizedDescription().find("deeper than 64 levels"), std::string::npos);
    EXPECT_NE(error->localizedDescription().find("view[0][0]"), std::string::npos) << error->localizedDescription();
}

TEST(ArchiveText, AFileLargerThanTheLimitIsRefusedWhole) {
    // The string alone is maximumSize bytes; the header, key and quotes push the whole past the
    // limit whatever its value is.
    std::string text = "orvex-archive 1\ntitle = \"" + std::string(ArchiveText::maximumSize, 'a') + "\"\n";
    auto error = testkit::errorRaisedBy([&] { ArchiveText::read(text, "Big.interface"); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->localizedDescription().find("larger than"), std::string::npos);
}

TEST(ArchiveText, CommentsAndSpacingAreFree) {
    // Covers spaces before the header, a comment on the header line, a comment line of its own,
    // uneven spacing and a comma after the last element. That comma must not add a third element.
    auto root = ArchiveText::read("  orvex-archive 1 // the header\n// a note\nitems = [ 1 ,2, ] // trailing comma\n",
                                  "Loose.interface");
    // Stops the test before the next line dereferences a null result.
    ASSERT_NE(root->find("items"), nullptr);
    EXPECT_EQ(*root->find("items"), ArchiveValue(ArchiveValue::Array{1.0, 2.0}));
}

TEST(ArchiveEncoder, RefusesNamesTheTextFormCannotSpell) {
    ArchiveEncoder root;
    // What the reader could not take back is refused while encoding: a key with a space, a key
    // that reads as a Boolean, the reserved identifier owner, a value that is not a number and a
    // repeated key. In the "nan" line it is the value that is refused, not the key.
    EXPECT_THROW(root.encode("two words", 1), Exception);
    EXPECT_THROW(root.encode("true", 1), Exception);
    EXPECT_THROW(ArchiveEncoder("View", "owner"), Exception);
    EXPECT_THROW(root.encode("nan", std::nan("")), Exception);
    // The first use has to succeed; an exception here would fail the test, so the next line proves
    // that only the repeat is refused.
    root.encode("once", 1);
    EXPECT_THROW(root.encode("once", 2), Exception);
}

TEST(ArchivedViews, TakeTheirStateFromTheArchive) {
    auto owner = std::make_shared<Object>();
    // Gives the button's action something to reach. Without this registration, sendAction at the
    // end would have no "press:" to call on owner.
    owner->registerSelector("press:", [](const Arguments&) -> std::any { return {}; });
    // Enumerations and masks are stored as raw numbers: the checks below expect 18 to mean
    // widthSizable | heightSizable, alignment 1 right, buttonType 3 switch_ and state 1 on. The
    // button's target comes from the externals, not from the text.
    auto decoder = decoderFor(R"(orvex-archive 1
view = View {
    frame = rect(10, 20, 300, 200)
    autoresizingMask = 18
    identifier = "main"
    subviews = [
        TextField #label {
            frame = rect(5, 5, 100, 17)
            stringValue = "Name"
            editable = false
            bezeled = false
            drawsBackground = false
            alignment = 1
            textColor = color("secondaryLabelColor")
            font = font("SystemFont-Regular", 11)
        },
        Button {
            frame = rect(5, 30, 80, 24)
            title = "Press"
            buttonType = 3
            state = 1
            target = @owner
            action = "press:"
            hidden = true
        },
    ]
}
)",
                              {{"owner", owner}});
    auto view = decoder.decodeObject<View>("view");
    EXPECT_EQ(view->frame(), (Rect{10, 20, 300, 200}));
    // bounds is not in the archive. It follows from the frame: the same size, with the origin at
    // zero.
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(view->autoresizingMask(), View::widthSizable | View::heightSizable);
    EXPECT_EQ(view->identifier(), "main");
    ASSERT_EQ(view->subviews().size(), 2u);
    // The class name in the text decides the concrete type, and subviews keep the order of the
    // list, so index 0 must be the TextField and index 1 the Button.
    auto label = std::dynamic_pointer_cast<TextField>(view->subviews()[0]);
    ASSERT_TRUE(label);
    // The archive has no key for the superview; listing the label under subviews is what sets it.
    EXPECT_EQ(label->superview(), view);
    EXPECT_EQ(label->stringValue(), "Name");
    EXPECT_FALSE(label->isEditable());
    EXPECT_FALSE(label->isBezeled());
    EXPECT_FALSE(label->drawsBackground());
    EXPECT_EQ(label->alignment(), TextAlignment::right);
    EXPECT_EQ(label->textColor(), Color::secondaryLabel());
    EXPECT_EQ(label->font()->pointSize(), 11);
    auto button = std::dynamic_pointer_cast<Button>(view->subviews()[1]);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title(), "Press");
    EXPECT_EQ(button->buttonType(), ButtonType::switch_);
    EXPECT_EQ(button->state(), controlStateOn);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->target(), owner);
    // Succeeds although the button is hidden, so sending the action directly does not depend on
    // visibility. It shows that target and action were both restored in a usable form.
    EXPECT_TRUE(button->sendAction());
}

TEST(ArchivedViews, AbsentKeysKeepWhatCodeGives) {
    auto decoder = decoderFor("orvex-archive 1\nview = TextField { }\n");
    auto field = decoder.decodeObject<TextField>("view");
    // A default-constructed field serves as the yardstick instead of literal values, so the
    // defaults can change without an edit here. What matters is that decoding an empty object adds
    // no defaults of its own.
    TextField made;
    EXPECT_EQ(field->isEditable(), made.isEditable());
    EXPECT_EQ(field->isBezeled(), made.isBezeled());
    EXPECT_EQ(field->drawsBackground(), made.drawsBackground());
    EXPECT_EQ(field->frame(), made.frame());
}
