// A host that shows a property page in a real window on the desktop: a page
// of two text fields over the host's own document object, presented with
// GTK 4 through OrvexSDKKit::Gtk. What the person types is saved into the
// document when the window closes.
//
//   property_page_window                   runs until the window is closed
//   property_page_window --close-after 2   closes it by itself after 2 s
//
// Without a display it says why and exits with status 2.
#include <OrvexSDKKit/OrvexSDKKit.h>
#include <OrvexSDKKit/gtk/Presenter.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

using platform::ErrorPtr;

// The host's document: a connection whose properties are strings. Values
// of other types are not part of it, and asking for one is an error.
class Connection : public VXDataContainer, public std::enable_shared_from_this<Connection> {
public:
    // Public because main fills it before the page loads and prints it after saving. The map keeps
    // its keys sorted, so ComputerName is printed before UserName.
    std::map<std::string, std::string> values;

    platform::UUID id() override { return id_; }
    std::shared_ptr<VXDataKind> dataKind() override { return nullptr; }
    std::shared_ptr<VXDataType> dataType() override { return VXOrvexDocumentDataType::remoteDesktopConnection(); }
    std::shared_ptr<VXDataStore> dataStore() override { return nullptr; }
    bool canHaveChildren() override { return false; }
    // Null here means that there is no parent: the error is left untouched, unlike in the typed
    // getters below.
    Ptr parentWithError(ErrorPtr*) override { return nullptr; }
    Ptr rootWithError(ErrorPtr*) override { return nullptr; }
    // An engaged optional around an empty vector says "no children"; std::nullopt would be the
    // different answer that nothing could be returned.
    std::optional<std::vector<Ptr>> childrenWithError(ErrorPtr*) override { return std::vector<Ptr>{}; }
    // The action runs at once, on this same object, and the context is not looked at.
    // shared_from_this needs a shared_ptr that already owns the connection, as make_shared in main
    // gives it; without one it throws std::bad_weak_ptr.
    bool withinContext(const VXDataContextPtr&, const Action& action, ErrorPtr*) override {
        action(shared_from_this());
        return true;
    }

    // Only an absent key is an error. A key stored with an empty string is found and gives back
    // that empty string.
    std::optional<std::string> stringForKey(const std::string& key, ErrorPtr* error) override {
        if (auto found = values.find(key); found != values.end()) return found->second;
        return missing<std::string>(key, error);
    }
    // Inserts or overwrites, so a key that was not there before is added and the call still
    // succeeds. The value is kept as given, empty text included.
    bool setString(const std::string& value, const std::string& key, ErrorPtr*) override {
        values[key] = value;
        return true;
    }

    std::optional<platform::UUID> uuidForKey(const std::string& key, ErrorPtr* e) override {
        return missing<platform::UUID>(key, e);
    }
    // This and the other typed setters leave the map as it is and pass on the false that refuse
    // returns.
    bool setUUID(const platform::UUID&, const std::string& key, ErrorPtr* e) override { return refuse(key, e); }
    std::optional<platform::Date> dateForKey(const std::string& key, ErrorPtr* e) override {
        return missing<platform::Date>(key, e);
    }
    bool setDate(const platform::Date&, const std::string& key, ErrorPtr* e) override { return refuse(key, e); }
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key, ErrorPtr* e) override {
        return missing<std::vector<std::string>>(key, e);
    }
    bool setStringArray(const std::vector<std::string>&, const std::string& key, ErrorPtr* e) override {
        return refuse(key, e);
    }
    std::optional<platform::Data> dataForKey(const std::string& key, ErrorPtr* e) override {
        return missing<platform::Data>(key, e);
    }
    bool setData(const platform::Data&, const std::string& key, ErrorPtr* e) override { return refuse(key, e); }
    std::optional<platform::Number> boolNumberForKey(const std::string& key, ErrorPtr* e) override {
        return missing<platform::Number>(key, e);
    }
    bool setBool(bool, const std::string& key, ErrorPtr* e) override { return refuse(key, e); }
    std::optional<platform::Number> int32NumberForKey(const std::string& key, ErrorPtr* e) override {
        return missing<platform::Number>(key, e);
    }
    bool setInt32(std::int32_t, const std::string& key, ErrorPtr* e) override { return refuse(key, e); }
    std::optional<platform::Number> int64NumberForKey(const std::string& key, ErrorPtr* e) override {
        return missing<platform::Number>(key, e);
    }
    bool setInt64(std::int64_t, const std::string& key, ErrorPtr* e) override { return refuse(key, e); }
    std::optional<platform::Number> doubleNumberForKey(const std::string& key, ErrorPtr* e) override {
        return missing<platform::Number>(key, e);
    }
    bool setDouble(double, const std::string& key, ErrorPtr* e) override { return refuse(key, e); }

private:
    // T appears only in the return type and cannot be deduced, so each getter names it. The error
    // comes from refuse, whose false is dropped in favour of an empty optional.
    template <class T>
    std::optional<T> missing(const std::string& key, ErrorPtr* error) {
        refuse(key, error);
        return std::nullopt;
    }
    // The result is false on every path, which lets a setter report and return in one statement.
    // For the key "Port" the message reads: The connection has no text "Port".
    bool refuse(const std::string& key, ErrorPtr* error) {
        platform::setError(error,
                           platform::Error::make("com.example.host", 1, "The connection has no text \"" + key + "\"."));
        return false;
    }
    // Made together with the object and never assigned again, so id() keeps giving the same value
    // while the connection lives.
    platform::UUID id_;
};

// The page: a grid of labelled text fields, one for each property.
class GeneralPage : public VXPropertyPageViewController {
public:
    GeneralPage() : VXPropertyPageViewController(std::nullopt, platform::create<VXNilLogger>(), nullptr) {}
    std::string name() const override { return "General"; }
    void loadView() override {
        // The grid wants the page as a VXPropertyPageViewController, hence the cast.
        // shared_from_this works only once a shared_ptr owns the page, so this code cannot move
        // into the constructor.
        auto self = std::dynamic_pointer_cast<VXPropertyPageViewController>(shared_from_this());
        auto grid = std::make_shared<VXPropertyPageGridViewController>(self, 20);
        // The first text is what the person sees, the second is the property name, which has to
        // match a key of Connection::values exactly. std::pair deduces const char* for both
        // literals, so entries of different lengths still have one type and fit in one list.
        for (const auto& [label, key] :
             {std::pair{"Computer Name:", "ComputerName"}, std::pair{"User Name:", "UserName"}}) {
            auto field = platform::create<VXPropertyPageStringTextField>();
            auto control = std::make_shared<platform::TextField>();
            control->setFrameSize({260, 22});
            field->setView(control);
            field->setLabelText(label);
            field->setLabelView(platform::TextField::labelWithString(label));
            field->setPropertyNames({key});
            grid->addView(field);
        }
        // The member keeps the grid controller alive after this method returns, since setView is
        // handed only the grid's view.
        grid_ = grid;
        setView(grid->view());
    }

private:
    std::shared_ptr<VXPropertyPageGridViewController> grid_;
};

}  // namespace

int main(int argc, char** argv) {
    // Negative means no timer, so 0 remains usable as a delay: "--close-after 0" schedules the
    // close without waiting, while "--close-after -5" leaves the window open until the person
    // closes it.
    double closeAfter = -1;
    // Both the option and its value must be there and nothing else; with other arguments the
    // program just runs until the window is closed.
    if (argc == 3 && std::strcmp(argv[1], "--close-after") == 0) closeAfter = std::atof(argv[2]);

    try {
        // Comes before any window or control is made, so a failure here can leave with status 2
        // and nothing to undo.
        orvex::gtk::present();
    } catch (const platform::Exception& error) {
        std::fprintf(stderr, "%s\n", error.reason().c_str());
        return 2;
    }

    auto connection = std::make_shared<Connection>();
    // The starting texts use the same two keys that GeneralPage::loadView gives its fields.
    connection->values = {{"ComputerName", "office.example.net"}, {"UserName", "alex"}};
    auto page = std::make_shared<GeneralPage>();
    // The nesting is collection, category, page: one category, "Connection", holds the one page,
    // "General".
    auto collection = std::make_shared<VXPropertyPageCollectionBase>(
        "Remote Desktop", nullptr,
        std::vector<VXPropertyPageCollectionCategoryPtr>{
            platform::create<VXPropertyPageCollectionCategory>("Connection", std::vector<VXPropertyPagePtr>{page})});
    auto controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(collection);
    auto window = platform::create<platform::Window>(platform::Rect{{200, 200}, {640, 360}});
    window->setTitle("Office PC Properties");
    window->setContentViewController(controller);
    controller->load(connection);
    controller->outlineView()->selectRow(1);
    window->makeKeyAndOrderFront();

    // The window is shown until the person closes it (or the time is up).
    if (closeAfter >= 0) platform::RunLoop::main().schedule(closeAfter, [window] { window->close(); });
    while (!window->isClosed()) orvex::gtk::runUntil([&] { return window->isClosed(); }, 3600);

    // Reached however the window was closed, by the person or by the timer, so there is no way to
    // discard edits. The local pointers still hold the controller and the page, which is why
    // saving can follow the closing.
    controller->save(connection);
    // Prints from the document and not from the fields, so it shows what the connection really
    // holds after the save.
    for (const auto& [key, value] : connection->values) std::printf("saved: %s = %s\n", key.c_str(), value.c_str());
    orvex::gtk::stopPresenting();
    return 0;
}
