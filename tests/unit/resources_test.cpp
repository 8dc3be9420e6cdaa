/*
 * Exercises the resource table from the outside: objects go in through add, come back by id
 * through get or get_as, and leave through close. Each test builds its own table, so the literal
 * ids follow from the order of the add calls in that test. Failures are compared by their exact
 * message, so rewording one in the table means changing it here too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/image.hpp"
#include "framework/menu_model.hpp"
#include "framework/resources.hpp"

namespace kelvara::framework {
namespace {

// Two calls give equal pixels but different objects, so tests that use two images tell them apart
// by pointer, not by content.
std::shared_ptr<ImageResource> image() { return std::make_shared<ImageResource>(Image{1, 1, {1, 2, 3, 4}}); }

TEST(ResourceTable, GivesEachObjectItsOwnIdFromOne) {
    ResourceTable table;
    auto a = image();
    auto b = image();
    EXPECT_EQ(table.add(a), 1U);
    EXPECT_EQ(table.add(b), 2U);
    EXPECT_EQ(table.add(a), 1U) << "an object already held keeps its id";
    EXPECT_EQ(table.size(), 2U);
    EXPECT_EQ(table.get(2).valor(), b);
    EXPECT_EQ(table.id_of(a.get()), 1U);
}

TEST(ResourceTable, ClosedIdStaysClosedAndIsNeverGivenAgain) {
    ResourceTable table;
    auto a = image();
    std::weak_ptr<ImageResource> watch = a;
    // The move leaves the table as the only owner. With a copy here, the weak pointer would stay
    // alive after close and prove nothing.
    ResourceId id = table.add(std::move(a));
    ASSERT_TRUE(table.close(id));
    EXPECT_TRUE(watch.expired()) << "the table held the only reference";

    Resultado<std::shared_ptr<Resource>> again = table.get(id);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.mensaje(), "resource 1 has been closed");
    Resultado<void> twice = table.close(id);
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.mensaje(), "resource 1 has been closed");

    // The table is empty by now, yet the next id is 2: ids go on from the last one given, not from
    // the number of objects held.
    EXPECT_EQ(table.add(image()), 2U);
    // 0 can mean "not held" because the first id given is 1.
    EXPECT_EQ(table.id_of(nullptr), 0U);
}

TEST(ResourceTable, UnknownIdsAreRefused) {
    ResourceTable table;
    (void)table.add(image());
    // Only id 1 is in use: 0 lies below the first id, 2 is the next one not yet given, and
    // 4000000000 is above the signed 32-bit range, so the message must print it unsigned.
    for (ResourceId id : {0U, 2U, 4000000000U}) {
        Resultado<std::shared_ptr<Resource>> found = table.get(id);
        ASSERT_FALSE(found) << id;
        EXPECT_EQ(found.mensaje(), "no resource has the id " + std::to_string(id));
        EXPECT_FALSE(table.close(id));
    }
}

TEST(ResourceTable, AKindAskedForMustBeTheKindHeld) {
    ResourceTable table;
    ResourceId picture = table.add(image());
    ResourceId item = table.add(std::make_shared<MenuEntry>(MenuKind::check));
    EXPECT_TRUE(table.get_as<ImageResource>(picture, "an image"));
    Resultado<std::shared_ptr<MenuEntry>> wrong = table.get_as<MenuEntry>(picture, "a menu entry");
    ASSERT_FALSE(wrong);
    // The message names the kind of the object held, so an entry made with MenuKind::check is
    // reported below as "check" and not by its class.
    EXPECT_EQ(wrong.mensaje(), "resource 1 is not a menu entry (it is of kind image)");
    Resultado<std::shared_ptr<ImageResource>> other = table.get_as<ImageResource>(item, "an image");
    ASSERT_FALSE(other);
    EXPECT_EQ(other.mensaje(), "resource 2 is not an image (it is of kind check)");
}

TEST(ResourceTable, ClosingLeavesObjectsThatOthersHold) {
    ResourceTable table;
    auto menu = std::make_shared<MenuEntry>(MenuKind::menu);
    auto item = std::make_shared<MenuEntry>(MenuKind::normal);
    (void)table.add(menu);
    ResourceId item_id = table.add(item);
    ASSERT_TRUE(menu->append({item}));
    std::weak_ptr<MenuEntry> watch = item;
    item.reset();
    ASSERT_TRUE(table.close(item_id));
    EXPECT_FALSE(watch.expired()) << "the menu still shows the item";
    // The menu's reference makes lock() succeed. The object had id 2, but closing made the table
    // forget it, so add treats it as new.
    EXPECT_GT(table.add(watch.lock()), item_id) << "brought back, it gets a new id";
}

}  // namespace
}  // namespace kelvara::framework
