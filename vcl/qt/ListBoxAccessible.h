#pragma once
// Back-end header: the list box as assistive technology sees it, a list whose rows are made
// on demand (only those asked for), and the notices the list sends when it changes.
class QWidget;

namespace vcl::qt {

class ListView;

// Before the first list is made: lists answer through their own interface.
void installListAccessible();
// All rows may have changed (a refresh): the rows handed out so far are dropped.
void listRowsChanged(ListView* view);
// The current or selected row moved.
void listCurrentChanged(ListView* view);

} // namespace vcl::qt
