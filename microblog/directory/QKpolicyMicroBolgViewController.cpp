/*
 * Gives the base class its fixed settings and routes a row tap to selectSpecificRow, whose empty
 * body leaves the tap without effect.
 */
#include "microblog/directory/QKpolicyMicroBolgViewController.h"

namespace microblog {

QKpolicyMicroBolgViewController::QKpolicyMicroBolgViewController()
    : MicroblogDirectoryViewController({"政务微博", "政务微博", true}) {}

void QKpolicyMicroBolgViewController::didSelectRow(const platform::Value&, int index) {
    selectSpecificRow(index);
}

void QKpolicyMicroBolgViewController::selectSpecificRow(int) {}

}  // namespace microblog
