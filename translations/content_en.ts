<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>FileManager</name>
    <message>
        <location filename="../app/forms/filemanager.ui" line="+14"/>
        <location line="+72"/>
        <location filename="../app/content/FileManager.cpp" line="+110"/>
        <source>文件管理</source>
        <translation>File Manager</translation>
    </message>
    <message>
        <location filename="../app/content/FileManager.cpp" line="-3"/>
        <source>Dulmar文件管理系统</source>
        <translation>Dulmar File Manager</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Varnel文件管理系统</source>
        <translation>Varnel File Manager</translation>
    </message>
    <message>
        <location line="+164"/>
        <location line="+183"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>以下文件未能移到回收站：</source>
        <translation>These files could not be moved to the trash:</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>目标文件夹中已有同名文件，未覆盖：</source>
        <translation>The target folder already has files of these names; nothing was overwritten:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>以下文件未能移动：</source>
        <translation>These files could not be moved:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>以下文件未能复制：</source>
        <translation>These files could not be copied:</translation>
    </message>
</context>
<context>
    <name>ImageItemWidget</name>
    <message>
        <location filename="../app/content/ImageItemWidget.cpp" line="+23"/>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>移动到</source>
        <translation>Move to</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复制到</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>重命名失败：%1</source>
        <translation>Could not rename to %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>文件名不能为空。</source>
        <translation>The name must not be empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件名不能包含“/”或“\”。</source>
        <translation>The name must not contain &quot;/&quot; or &quot;\&quot;.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件名不能以“.”开头。</source>
        <translation>The name must not start with &quot;.&quot;.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已有同名文件，未重命名。</source>
        <translation>A file of that name already exists; nothing was renamed.</translation>
    </message>
</context>
<context>
    <name>ShowVideoWidget</name>
    <message>
        <location filename="../app/content/ShowVideoWidget.cpp" line="+57"/>
        <location line="+2"/>
        <source>00/00</source>
        <translation>00/00</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+89"/>
        <location line="+15"/>
        <source>无法播放该文件：%1</source>
        <translation>This file cannot be played: %1</translation>
    </message>
</context>
</TS>
