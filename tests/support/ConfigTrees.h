#pragma once

// Comparing value trees, for tests and fuzz targets that check a tree survives being written
// and read again.

#include "framework/core/config/ConfigValue.h"

#include <string>

// Empty when the two trees are the same: kinds, ids, type words and texts agree, node children
// by id and vector elements in order. Otherwise a description of the first difference.
inline std::string treeDifference(const ConfigValue& a, const ConfigValue& b) {
    if (a.kind() != b.kind() || a.id() != b.id() || a.typeWord() != b.typeWord()) {
        return "value '" + a.id() + "' (" + a.typeWord() + ") differs from '" + b.id() + "' (" +
               b.typeWord() + ")";
    }
    if (a.isLeaf()) {
        const auto& left = static_cast<const ConfigLeaf&>(a);
        const auto& right = static_cast<const ConfigLeaf&>(b);
        if (left.wideValue() != right.wideValue()) {
            return "leaf '" + a.id() + "': '" + left.narrowValue() + "' against '" +
                   right.narrowValue() + "'";
        }
    } else if (a.isNode()) {
        const auto& left = static_cast<const ConfigNode&>(a).children();
        const auto& right = static_cast<const ConfigNode&>(b).children();
        if (left.size() != right.size()) {
            return "node '" + a.id() + "' child count " + std::to_string(left.size()) +
                   " against " + std::to_string(right.size());
        }
        for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r) {
            if (std::string difference = treeDifference(*l->second, *r->second);
                !difference.empty()) {
                return difference;
            }
        }
    } else if (a.isVector()) {
        const auto& left = static_cast<const ConfigVector&>(a).elements();
        const auto& right = static_cast<const ConfigVector&>(b).elements();
        if (left.size() != right.size()) {
            return "vector '" + a.id() + "' size";
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (std::string difference = treeDifference(*left[i], *right[i]); !difference.empty()) {
                return difference;
            }
        }
    }
    return "";
}
