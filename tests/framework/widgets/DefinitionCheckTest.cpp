#include "framework/widgets/DefinitionCheck.h"

#include "framework/core/config/DefinitionNeeds.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/files/FileSystem.h"
#include "framework/graphics/GraphicsClasses.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/text/Label.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Faults = std::vector<std::string>;

// A file that meets the needs below: a dialog with a label nested in a panel, framed by a
// painter named from a component too; a second dialog of the same kind with its own "OK".
const char* const kSoundFile = R"(<root>
  <Node id="dialogs">
    <Dialog id="QUESTION" painterid="FRAME">
      <Vector id="components">
        <Panel id="1" name="BODY">
          <Vector id="components"><Label id="1" name="TEXT"/></Vector>
        </Panel>
        <Sprite id="2" name="OK"/>
        <Dialog id="3" name="INNER" painterid="FRAME"/>
      </Vector>
    </Dialog>
    <Dialog id="NOTICE"><Vector id="components"><Sprite id="1" name="OK"/></Vector></Dialog>
    <Sprite id="LOGO"/>
  </Node>
  <DialogPainter id="FRAME" section="dialogs"/>
  <Sprite id="NOT_A_FRAME"/>
</root>)";

// The dialogs file in a data folder of its own, read by the game's factory with the widget
// classes registered; and the needs a screen and a dialog kind would declare of it.
class DefinitionCheckTest : public testing::Test {
protected:
    void SetUp() override {
        registerGraphicsClasses();
        FileSystem::create("", kModePlainFile);
        needs.definition("QUESTION", JIGSAW_KIND(Dialog))
            .component("TEXT", JIGSAW_KIND(Label))
            .component("OK", JIGSAW_KIND(Sprite));
        needs.definition("LOGO", JIGSAW_KIND(Sprite));
        needs.everyDefinitionOf(JIGSAW_KIND(Dialog)).component("OK", JIGSAW_KIND(Sprite));
    }
    void TearDown() override {
        DialogFactory::releaseInstance();
        FileSystem::releaseInstance();
    }

    Faults check(const std::string& xml) {
        writeWholeFile(scratch / "dialogs.xml", xml);
        return checkDefinitionNeeds(needs, *DialogFactory::create("dialogs.xml"));
    }

    // The sound file with `from` replaced by `to` once; the test fails when `from` is not in it.
    static std::string soundFileWith(const std::string& from, const std::string& to) {
        std::string xml = kSoundFile;
        const std::size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? xml : xml.replace(at, from.size(), to);
    }

    widgettest::WidgetRegistry registry;
    DefinitionNeeds needs;
    ScratchFolder scratch;

private:
    DataFolderHere dataFolder{scratch.path()};
};

TEST_F(DefinitionCheckTest, DefinitionsThatMeetEveryNeedHaveNoFault) {
    EXPECT_EQ(check(kSoundFile), Faults{});
}

TEST_F(DefinitionCheckTest, EachBrokenNeedIsReportedByDefinitionAndName) {
    struct Case {
        const char* from;
        const char* to;
        Faults faults;
    };
    const Case cases[] = {
        {R"(id="LOGO")",
         R"(id="LOGO2")",
         {"LOGO: nothing is made (no such definition, or its class is unknown)"}},
        {R"(<Sprite id="LOGO"/>)",
         R"(<Unknown id="LOGO"/>)",
         {"LOGO: nothing is made (no such definition, or its class is unknown)"}},
        {R"(<Sprite id="LOGO"/>)", R"(<GameNode id="LOGO"/>)", {"LOGO: makes no Sprite"}},
        {R"(name="TEXT")", R"(name="TEXT_RENAMED")", {"QUESTION: no component TEXT"}},
        {R"(<Label id="1" name="TEXT"/>)",
         R"(<Sprite id="1" name="TEXT"/>)",
         {"QUESTION: component TEXT is no Label"}},
        // A need of every dialog reaches each one that makes a dialog (and not the sprite).
        {R"(<Sprite id="1" name="OK"/></Vector></Dialog>)",
         R"(</Vector></Dialog>)",
         {"NOTICE: no component OK"}},
        {R"(<Dialog id="3" name="INNER" painterid="FRAME"/>)",
         R"(<Dialog id="3" name="INNER" painterid="NOT_A_FRAME"/>)",
         {"QUESTION: painterid NOT_A_FRAME names no frame painter"}},
        {R"(<Dialog id="QUESTION" painterid="FRAME">)",
         R"(<Dialog id="QUESTION" painterid="NONE">)",
         {"QUESTION: painterid NONE names no frame painter"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check(soundFileWith(c.from, c.to)), c.faults) << c.from << " -> " << c.to;
    }
}

TEST_F(DefinitionCheckTest, ComponentsOfSomethingThatIsNoPanelAreNeverFound) {
    needs.definition("LOGO", JIGSAW_KIND(Sprite)).component("OK", JIGSAW_KIND(Sprite));
    EXPECT_EQ(check(kSoundFile), Faults{"LOGO: is no panel, so it holds none of its components"});
}

TEST_F(DefinitionCheckTest, DeclaringANeedAgainAddsToItWithoutDoublingIt) {
    needs.definition("QUESTION", JIGSAW_KIND(Dialog)).component("TEXT", JIGSAW_KIND(Label));
    needs.everyDefinitionOf(JIGSAW_KIND(Dialog)).component("BODY", JIGSAW_KIND(Panel));
    ASSERT_EQ(needs.definitions().size(), 2u);
    EXPECT_EQ(needs.definitions()[0].components.size(), 2u);
    ASSERT_EQ(needs.kinds().size(), 1u);
    EXPECT_EQ(check(kSoundFile), Faults{"NOTICE: no component BODY"});
}

} // namespace
