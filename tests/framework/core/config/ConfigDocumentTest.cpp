/*
 * Checks how XML text becomes a tree of nodes, leaves and vectors, and how that tree is written
 * back. Text arrives directly or from files, through the file system if there is one, and repeated
 * loads add to the same document. Instantiating the children then passes them through the class
 * registry into the property store, where templates and named values are looked up. For that the
 * registry, the core classes and the property store must exist first, so the fixture sets them up
 * in that order. Round trips compare trees or exact text, since what is saved must read back the
 * same.
 */
#include "framework/core/config/ConfigDocument.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/files/Scrambler.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/objects/TextConversion.h"
#include "platform/Paths.h"
#include "tests/support/ConfigTrees.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

::testing::AssertionResult sameTree(const ConfigValue& a, const ConfigValue& b) {
    // treeDifference answers with a description of the mismatch, empty when the trees agree, so a
    // failing test prints where they part.
    const std::string difference = treeDifference(a, b);
    if (difference.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << difference;
}

std::string narrow(const ConfigLeaf* leaf) {
    return leaf->narrowValue();
}

class ConfigDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        PropertyStore::create();
    }
    void TearDown() override {
        // The document goes first, while the singletons its tree was built with still exist; they
        // are then released in the reverse of their creation order. A file system is created only
        // by the tests that want one, so its release must also work when there is none.
        document.reset();
        FileSystem::releaseInstance();
        PropertyStore::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    // Adds to the document instead of starting afresh, so a test that calls this twice sees the
    // children of both texts.
    ConfigDocument& load(const std::string& xml) {
        document->loadFromText(xml);
        return *document;
    }

    ScratchFolder scratch;
    Holder<ConfigDocument> document{new ConfigDocument()};

private:
    // Must stay declared after scratch, because members are initialised in declaration order and
    // this one takes the scratch folder's path.
    DataFolderHere dataFolder{scratch.path()};
};

TEST_F(ConfigDocumentTest, EveryTopLevelContainerContributesAndLaterIdsWin) {
    load(R"(<root name="ignored"><Integer id="A" value="1"/><Integer id="B" value="2"/>
              <Integer id="A" value="3"/></root>
            <other><String id="C" value="c"/></other>)");
    // Four definitions give three children, as the second A takes the place of the first. The
    // container's name attribute adds no child.
    EXPECT_EQ(document->childCount(), 3u);
    EXPECT_EQ(document->getLeaf("A")->toInt(), 3);
    EXPECT_EQ(document->getLeaf("B")->toInt(), 2);
    EXPECT_EQ(narrow(document->getLeaf("C")), "c");
    // The type word comes from the first container and is not changed by the later "other".
    EXPECT_EQ(document->typeWord(), "root");
    EXPECT_TRUE(document->id().empty());
}

TEST_F(ConfigDocumentTest, LaterFilesReplaceDefinitionsOfEarlierOnes) {
    writeWholeFile(scratch / "first.xml", R"(<root><Text id="T" value="first"/>
                                               <Text id="ONLY_FIRST" value="1"/></root>)");
    writeWholeFile(scratch / "second.xml", R"(<root><Text id="T" value="second"/></root>)");
    FileSystem::create("", kModePlainFile);
    // The name given here is only queued, like those passed to addFile; reading waits for loadAll,
    // which goes through them in the order added. That order is what lets "second.xml" win.
    document = new ConfigDocument("first.xml");
    document->addFile("second.xml");
    document->addFile("missing.xml");
    document->loadAll();
    EXPECT_EQ(narrow(document->getLeaf("T")), "second");
    EXPECT_EQ(narrow(document->getLeaf("ONLY_FIRST")), "1");
}

TEST_F(ConfigDocumentTest, LeafTextBeatsValueAttribute) {
    load(R"(<root><String id="both" value="attribute">element text</String>
                  <String id="attribute" value="only"/>
                  <Text id="spaced">  runs   of
                     blanks  </Text>
                  <Boolean id="empty"/></root>)");
    EXPECT_EQ(narrow(document->getLeaf("both")), "element text");
    EXPECT_EQ(narrow(document->getLeaf("attribute")), "only");
    // Blanks at both ends are dropped, and each run inside, line break included, shrinks to one
    // space.
    EXPECT_EQ(narrow(document->getLeaf("spaced")), "runs of blanks");
    // An element with neither text nor value still makes a leaf of its type, which reads as false.
    EXPECT_EQ(document->getLeaf("empty")->typeWord(), "Boolean");
    EXPECT_FALSE(document->getLeaf("empty")->toBool());
}

TEST_F(ConfigDocumentTest, NodesTakeAttributesTextAndChildElements) {
    load(R"(<root><Sprite id="logo" x="10" image="LOGO" width="5">
                <Integer id="x" value="20"/>
                A caption
                <Panel id="inner" y="3"/>
            </Sprite></root>)");
    ConfigNode* logo = document->getNode("logo");
    EXPECT_EQ(logo->typeWord(), "Sprite");
    // The child element replaces the attribute of the same id.
    EXPECT_EQ(logo->getLeaf("x")->typeWord(), "Integer");
    // The attribute gave 10 first and the element then replaced it with 20, so a node holds one
    // child for an id whichever form it came in.
    EXPECT_EQ(logo->getLeaf("x")->toInt(), 20);
    // Attributes are untyped leaves.
    EXPECT_EQ(narrow(logo->getLeaf("image")), "LOGO");
    EXPECT_TRUE(logo->getLeaf("image")->typeWord().empty());
    // The id attribute becomes the node's own id and is not kept as a child.
    EXPECT_EQ(logo->findChild("id"), nullptr);
    // Element text is a "value" leaf of type Text.
    EXPECT_EQ(logo->getLeaf("value")->typeWord(), "Text");
    EXPECT_EQ(narrow(logo->getLeaf("value")), "A caption");
    EXPECT_EQ(logo->getNode("inner")->getLeaf("y")->toInt(), 3);
}

TEST_F(ConfigDocumentTest, SetupTemplatesShareTheirChildren) {
    load(R"(<root><Node id="BUTTON_LOOK" font="SMALL" colour="#ff0000"/></root>)");
    // Puts the template in the property store. Merely loading it would not be enough for the setup
    // attributes below to find it.
    document->instantiateChildren();
    ConfigNode* look = PropertyStore::findNode("BUTTON_LOOK");
    ASSERT_NE(look, nullptr);

    // A separate document, to show that templates are found through the property store and not
    // among the siblings of the node that names them.
    Holder<ConfigDocument> dialogs(new ConfigDocument());
    dialogs->loadFromText(R"(<root><Button id="OK" setup="BUTTON_LOOK" colour="#00ff00"/>
                                   <Button id="PLAIN" setup="NO_SUCH_LOOK"/></root>)");
    ConfigNode* ok = dialogs->getNode("OK");
    // Compares pointers, not text: a template's children are shared, so changing such a leaf in
    // place would change it for every node made from the template.
    EXPECT_EQ(ok->getLeaf("font"), look->getLeaf("font")); // the very same value
    EXPECT_EQ(narrow(ok->getLeaf("colour")), "#00ff00");
    // The button's own colour must replace the shared leaf in the button alone. Writing the new
    // value into that leaf would have turned the template green too.
    EXPECT_EQ(narrow(look->getLeaf("colour")), "#ff0000");
    EXPECT_EQ(narrow(ok->getLeaf("setup")), "BUTTON_LOOK");

    ConfigNode* plain = dialogs->getNode("PLAIN");
    // An unknown template is no error: the node keeps its setup leaf and gains nothing else.
    EXPECT_EQ(plain->childCount(), 1u);
    EXPECT_EQ(narrow(plain->getLeaf("setup")), "NO_SUCH_LOOK");
}

TEST_F(ConfigDocumentTest, VectorsKeepFileOrderAndIgnoreTheirAttributes) {
    load(R"(<root><Vector id="list" extra="ignored">text ignored
                <String value="one"/><Sprite id="two"/><Integer value="3"/><Vector/>
            </Vector></root>)");
    ConfigVector* list = document->getVector("list");
    // Only child elements count, so the attribute and the loose text add nothing to the four.
    // ASSERT, as the indexes below rely on this size.
    ASSERT_EQ(list->size(), 4);
    EXPECT_EQ(narrow(list->leafAt(0)), "one");
    EXPECT_EQ(list->nodeAt(1)->id(), "two");
    EXPECT_EQ(list->leafAt(2)->toInt(), 3);
    EXPECT_TRUE(list->elementAt(3)->isVector());
}

TEST_F(ConfigDocumentTest, Latin1BytesAreWidenedBySignExtension) {
    load("<root><Text id=\"T\" value=\"caf\xE9\"/><Label id=\"L\" text=\"\xFF\"/></root>");
    // Taken as a signed byte, 0xE9 is -23, and -23 in 16 bits is 0xFFE9. The result is therefore
    // not the Unicode letter 0x00E9, and code that compares or draws such text has to expect the
    // extended value. In the same way 0xFF is -1 and becomes 0xFFFF.
    EXPECT_EQ(document->getLeaf("T")->wideValue(), (std::u16string{u'c', u'a', u'f', 0xFFE9}));
    EXPECT_EQ(document->getNode("L")->getLeaf("text")->wideValue(), std::u16string(1, 0xFFFF));
}

TEST_F(ConfigDocumentTest, MalformedOrMissingInputKeepsWhatCameBefore) {
    load(R"(<root><Integer id="kept" value="1"/></root>)");
    // The text breaks off inside the second element. The first was complete by then and is kept,
    // along with the child of the earlier load.
    load(R"(<root><Integer id="parsed" value="2"/><Integer id="broken" value=)");
    EXPECT_EQ(document->getLeaf("kept")->toInt(), 1);
    EXPECT_EQ(document->getLeaf("parsed")->toInt(), 2);

    FileSystem::create("", kModePlainFile);
    writeWholeFile(scratch / "empty.xml", "");
    const std::size_t before = document->childCount();
    document->loadFile("missing.xml");
    document->loadFile("empty.xml");
    EXPECT_EQ(document->childCount(), before);
}

TEST_F(ConfigDocumentTest, FileEndingMidTagIsReadWithinItsBytes) {
    // The loaded bytes end without a zero; the parser must not run past them.
    writeWholeFile(scratch / "cut.xml", R"(<root><Integer id="a" value="7"/><Integer id="b" va)");
    FileSystem::create("", kModePlainFile);
    document->loadFile("cut.xml");
    EXPECT_EQ(document->getLeaf("a")->toInt(), 7);
}

TEST_F(ConfigDocumentTest, WithoutAFileSystemFilesAreReadPlainFromTheDataFolder) {
    writeWholeFile(scratch / "plain.xml", R"(<root><Integer id="n" value="4"/></root>)");
    // No file system is created in this test, so the name is resolved against the data folder,
    // which the fixture points at the scratch folder.
    document->loadFile("plain.xml");
    EXPECT_EQ(document->getLeaf("n")->toInt(), 4);
}

TEST_F(ConfigDocumentTest, PrintsTheGameFileForm) {
    auto* players = new ConfigNode("players", "Players");
    players->addChild(new ConfigLeaf("currentplayer", "String", "Anna"));
    // An untyped leaf of a node is printed as an attribute, a typed one as a child element. That
    // is why count appears in the opening tag although it was added after currentplayer.
    players->addChild(new ConfigLeaf("count", "", 1));
    auto* names = new ConfigVector("playernames");
    names->append(new ConfigLeaf("", "String", "Anna"));
    // Vectors ignore attributes when read, so an untyped leaf in one cannot be printed that way;
    // it is written as a String element instead.
    names->append(new ConfigLeaf("", "", "untyped")); // must still be a readable element
    players->addChild(names);
    document->addChild(players);

    // Nothing was loaded into this document, so "root" is the type word it has from the start.
    EXPECT_EQ(document->printToText(), "<root>\n"
                                       "    <Players id=\"players\" count=\"1\">\n"
                                       "        <String id=\"currentplayer\" value=\"Anna\" />\n"
                                       "        <Vector id=\"playernames\">\n"
                                       "            <String value=\"Anna\" />\n"
                                       "            <String value=\"untyped\" />\n"
                                       "        </Vector>\n"
                                       "    </Players>\n"
                                       "</root>\n");
}

TEST_F(ConfigDocumentTest, SavedFileReadsBackAsTheSameTree) {
    // An ordinary literal, because \xE9 must become one byte and a raw string would keep the four
    // characters. The text gathers what a writer could spoil: escaped marks, a byte above 127,
    // double quotes inside a value, a negative number, a node inside a vector and a node inside a
    // node.
    load("<root><Players id=\"players\" name=\"A &amp; B &lt;caf\xE9&gt;\" quote='say \"hi\"'>"
         "<String id=\"currentplayer\" value=\"Anna\"/>"
         "<Vector id=\"playernames\"><String value=\"Anna\"/><Node><Integer id=\"n\" "
         "value=\"-5\"/></Node></Vector>"
         "<Sprite id=\"nested\" x=\"1\"><Double id=\"d\" value=\"0.5\"/></Sprite>"
         "</Players></root>");
    // Nothing in the test makes the "players" folder, so save has to create it.
    document->setSaveName("players/players.plrs");
    ASSERT_TRUE(document->save());

    Holder<ConfigDocument> reread(new ConfigDocument());
    // Read straight from disk and parsed as text, so the comparison covers the saved bytes
    // themselves.
    reread->loadFromText(readWholeFile(scratch / "players/players.plrs"));
    EXPECT_TRUE(sameTree(*document, *reread));
}

TEST_F(ConfigDocumentTest, ScrambledModesSaveScrambledAndLoadPlain) {
    FileSystem::create("", kModeScrambledFile);
    load(R"(<root><Text id="SECRET" value="hidden"/></root>)");
    document->setSaveName("profile.plr");
    ASSERT_TRUE(document->save());

    // In a scrambled mode the file gets the ".!" ending, and no readable copy may appear under the
    // plain name.
    EXPECT_FALSE(std::filesystem::exists(scratch / "profile.plr"));
    std::string stored = readWholeFile(scratch / "profile.plr.!");
    EXPECT_EQ(stored.find("hidden"), std::string::npos);
    // Scrambling is its own inverse: the same call that hides the text restores it when run over
    // the stored bytes.
    scrambleBuffer(stored.size(), reinterpret_cast<std::uint8_t*>(stored.data()));
    EXPECT_EQ(stored, document->printToText());

    // Read back through the file system, which unscrambles (absolute: written files live in
    // the per-user folder).
    Holder<ConfigDocument> reread(new ConfigDocument());
    reread->loadFile((scratch / "profile.plr").string());
    EXPECT_EQ(narrow(reread->getLeaf("SECRET")), "hidden");
}

TEST_F(ConfigDocumentTest, SavingReplacesTheOldFileWholeOrNotAtAll) {
    // The old file is far longer than the new text, so any of its bytes left over at the end would
    // make the comparison below fail.
    writeWholeFile(scratch / "players.plrs", std::string(10000, 'x'));
    load(R"(<root><Integer id="a" value="1"/></root>)");
    document->setSaveName("players.plrs");
    ASSERT_TRUE(document->save());
    EXPECT_EQ(readWholeFile(scratch / "players.plrs"), document->printToText());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()),
                            std::filesystem::directory_iterator()),
              1);

    // A target that cannot be written (its folder is a file) is reported, and nothing changes.
    writeWholeFile(scratch / "blocked", "a file, not a folder");
    document->setSaveName("blocked/players.plrs");
    EXPECT_FALSE(document->save());
    EXPECT_EQ(readWholeFile(scratch / "blocked"), "a file, not a folder");
}

TEST_F(ConfigDocumentTest, InstantiatedDefinitionsFillThePropertyStore) {
    load(R"(<root>
              <String id="GAME_NAME" value="Jigsaw"/>
              <Integer id="LIVES">#10</Integer>
              <Text id="TEXT_OK">OK</Text>
              <NoSuchClass id="IGNORED"/>
            </root>)");
    // Creates the objects, whose values land in the table for their type: strings, integers and
    // texts are kept apart and read back by different calls.
    document->instantiateChildren();
    EXPECT_EQ(PropertyStore::getString("GAME_NAME"), "Jigsaw");
    // A leading # marks a hexadecimal number, so #10 is 1 x 16 + 0 = 16.
    EXPECT_EQ(PropertyStore::tables().integers.at("LIVES"), 16);
    EXPECT_EQ(PropertyStore::getText("TEXT_OK"), u"OK");
    EXPECT_EQ(ClassRegistry::get()->findNamedObject("IGNORED"), nullptr);
}

} // namespace
